#pragma once
// A hook: how a lower layer tells a higher one that something happened, without naming it. The
// higher layer installs a function at start-up; calling the hook calls it, and while none is
// installed a call does nothing (and gives a default value).

template <typename Signatur>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
public:
    using Funktion = R (*)(Args...);

    void install(Funktion funktion) { funktion_ = funktion; }
    void remove() { funktion_ = nullptr; }

    R operator()(Args... args) const {
        if (funktion_) return funktion_(args...);
        return R();
    }

private:
    Funktion funktion_ = nullptr;
};
