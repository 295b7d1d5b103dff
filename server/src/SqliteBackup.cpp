#include "server/src/SqliteBackup.h"

#include "server/src/StorageError.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace server {
namespace {
struct Db {
    sqlite3* db = nullptr;
    ~Db() {
        if (db) sqlite3_close(db);
    }
};
}  // namespace

void SqliteBackup::Copy(const std::string& dbPath, const std::string& target) {
    if (::access(dbPath.c_str(), R_OK) != 0) throw StorageError("cannot read " + dbPath + ": " + std::strerror(errno));
    // The copy holds the signing secret: readable by its owner only, and
    // never over an existing file.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw StorageError("cannot create " + target + ": " + std::strerror(errno));
    ::close(fd);
    Db source, copy;
    auto fail = [&](const std::string& what, sqlite3* db) {
        std::string message = what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        ::unlink(target.c_str());
        throw StorageError(message);
    };
    if (sqlite3_open_v2(dbPath.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail("cannot open " + dbPath, source.db);
    sqlite3_busy_timeout(source.db, 10000);
    if (sqlite3_open_v2(target.c_str(), &copy.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("cannot open " + target, copy.db);
    // One read transaction around every step: the copy is of one snapshot,
    // and writers on other connections never make it start again. In steps,
    // with a pause between, the copy leaves the disk to the server's flushes.
    if (sqlite3_exec(source.db, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("cannot read " + dbPath, source.db);
    sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source.db, "main");
    if (!backup) fail("cannot start the backup", copy.db);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_backup_step(backup, kStepPages)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        std::this_thread::sleep_for(kStepPause);
    sqlite3_backup_finish(backup);
    sqlite3_exec(source.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_DONE) fail("backup failed", copy.db);
    char* error = nullptr;
    if (sqlite3_exec(copy.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        fail("backup failed", copy.db);
    }
}

}  // namespace server
