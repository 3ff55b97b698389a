#include "engine/core/SharedLibrary.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Opened {
    std::unique_ptr<SharedLibrary> library;
    std::string error;  // why it could not be opened
};

std::mutex librariesMutex;

std::map<std::string, Opened>& Libraries() {
    static auto* libraries = new std::map<std::string, Opened>();  // never closed: code may still run from them
    return *libraries;
}

} // namespace

const SharedLibrary* SharedLibrary::Open(const std::string& soname, std::string* error) {
    std::lock_guard lock(librariesMutex);
    auto& libraries = Libraries();
    auto it = libraries.find(soname);
    if (it == libraries.end()) {
        Opened opened;
        // RTLD_LOCAL: the library's names stay out of the lookups of libraries opened later.
        if (void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            opened.library.reset(new SharedLibrary(soname, handle));
        } else {
            const char* why = dlerror();
            opened.error = "cannot load " + soname + ": " + (why ? why : "unknown reason");
            LogError(opened.error);
        }
        it = libraries.emplace(soname, std::move(opened)).first;
    }
    if (!it->second.library && error) *error = it->second.error;
    return it->second.library.get();
}

void* SharedLibrary::Symbol(const char* symbol) const { return dlsym(handle_, symbol); }

void SharedLibrary::ReportMissing(const char* symbol, std::string* error) const {
    std::string why = name_ + " has no function " + symbol;
    LogError(why);
    if (error) *error = why;
}

} // namespace engine
