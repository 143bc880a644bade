#pragma once
// A hook: the one way a lower layer tells a higher one that something happened, without naming
// it. The higher layer installs a function in its install function (InstallPracticeHooks,
// InstallWindowHooks, start-up's MeldungenEinrichten); calling the hook calls it, and while none
// is installed a call does nothing (and gives a default value). A slot holds one function: an
// install into an occupied slot is a fault of the caller (two owners of one hook, or a remove
// forgotten), and it ends the program with a message that names the hook.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

template <typename Signatur>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
public:
    using Funktion = std::function<R(Args...)>;

    explicit Hook(const char* name) : name_(name) {}
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    void install(Funktion funktion) {
        if (funktion_) {
            std::fprintf(stderr, "Hook %s: installed twice; remove the first function before installing another\n",
                         name_);
            std::fflush(stderr);
            std::abort();
        }
        funktion_ = std::move(funktion);
    }
    void remove() { funktion_ = nullptr; }
    bool installed() const { return bool(funktion_); }

    R operator()(Args... args) const {
        if (funktion_) return funktion_(std::forward<Args>(args)...);
        return R();
    }

private:
    const char* name_;
    Funktion funktion_;
};
