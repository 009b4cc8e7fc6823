// A temporary directory tree for the tests, removed with everything in it.
#pragma once

#include <functional>
#include <string>

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The tree's root, "/"-terminated.
    const std::string& Root() const { return root_; }
    std::string Path(const std::string& rel) const { return root_ + rel; }

    void File(const std::string& rel, const std::string& contents = "x") const;
    void Dir(const std::string& rel) const;
    void Link(const std::string& rel, const std::string& target) const;

private:
    std::string root_;
};

// Changes the current directory for one scope.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& dir);
    ~ScopedCwd();
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    std::string old_;
};

// Runs check as an ordinary user and returns its result (0..99): the
// super-user may read and write everything, so a test run by it forks and
// gives up its rights first. Files the check reaches must be open to others.
int AsOrdinaryUser(const std::function<int()>& check);
