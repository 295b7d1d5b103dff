#include "platform/StateReport.h"

namespace platform {
namespace {
std::function<std::string()>& Provider() {
    static std::function<std::string()> provider;
    return provider;
}
}  // namespace

void StateReport::Set(std::function<std::string()> provider) { Provider() = std::move(provider); }

std::string StateReport::Read() { return Provider() ? Provider()() : "{}"; }

}  // namespace platform
