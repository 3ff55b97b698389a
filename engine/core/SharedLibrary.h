#pragma once
// SharedLibrary: a system library opened at run time (dlopen) on first use instead of being linked,
// so that what the first frame does not need (network, sound, desktop notices) is not loaded and
// relocated before it. A library is opened once per process and stays open.
//
// A library that cannot be opened, or that lacks one of the functions asked for, is logged once as
// an error and leaves the caller with nothing: the feature then fails the way it fails without a
// network or a device, never with a crash.
//
//   struct Api { int (*add)(int, int) = nullptr; std::string error; };
//   static const Api api = [] {
//       Api a;
//       const SharedLibrary* lib = SharedLibrary::Open("libexample.so.1", &a.error);
//       if (lib) lib->Bind(a.add, "add", &a.error);
//       return a;
//   }();
//   if (!api.error.empty()) return Failure(api.error);

#include <string>

namespace engine {

class SharedLibrary {
public:
    // The library named `soname` (for instance "libcurl.so.4"), looked up the way the dynamic
    // linker looks up linked libraries; nullptr when it cannot be opened (logged, and the reason
    // put in *error). Thread-safe; the same name gives the same library.
    static const SharedLibrary* Open(const std::string& soname, std::string* error);

    const std::string& Name() const { return name_; }

    // The address of `symbol` in the library (or in the libraries it depends on), or nullptr.
    void* Symbol(const char* symbol) const;

    // Points `function` at `symbol`; false (logged, the reason put in *error) when the library
    // has no such function.
    template <class F>
    bool Bind(F*& function, const char* symbol, std::string* error) const {
        function = reinterpret_cast<F*>(Symbol(symbol));
        if (!function) ReportMissing(symbol, error);
        return function != nullptr;
    }

private:
    SharedLibrary(std::string name, void* handle) : name_(std::move(name)), handle_(handle) {}
    void ReportMissing(const char* symbol, std::string* error) const;

    std::string name_;
    void* handle_ = nullptr;
};

} // namespace engine
