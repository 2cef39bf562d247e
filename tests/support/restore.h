#pragma once
// Puts things back as a test found them, however the test ends (a failed
// ASSERT returns early): a variable, or an environment variable.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

// Keeps a variable's value and gives it back at the end of the scope;
// optionally sets a new one meanwhile.
template <class T>
class Restore {
public:
    explicit Restore(T& variable) : variable_(variable), old_(variable) {}
    Restore(T& variable, T value) : Restore(variable) { variable_ = std::move(value); }
    ~Restore() { variable_ = std::move(old_); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& variable_;
    T old_;
};

// Sets an environment variable (or removes it, for null) for the life of
// the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Changes the value again; the first one found is still what comes back.
    void Set(const char* value) const
    {
        if (value)
            ::setenv(name_.c_str(), value, 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
