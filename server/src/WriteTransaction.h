#pragma once
#include "server/src/SqlConnection.h"

namespace server {

// Rolls back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(SqlConnection& conn) : conn_(conn) { conn_.BeginWrite(); }
    ~WriteTransaction() {
        if (!done_) conn_.Rollback();
    }
    void Commit() {
        conn_.Commit();
        done_ = true;
    }

private:
    SqlConnection& conn_;
    bool done_ = false;
};

}  // namespace server
