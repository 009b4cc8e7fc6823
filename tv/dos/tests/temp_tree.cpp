/*
 * Makes throwaway directory trees on disk and runs checks with reduced rights. A TempTree creates
 * its directory when constructed, its const methods then put entries under root_, and its
 * destructor deletes the lot. ScopedCwd moves the current directory of the whole process and puts
 * it back at scope end; one that enters a tree is best declared after it, so that the process
 * leaves before the tree goes.
 */
#include "temp_tree.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TempTree::TempTree() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tvdos.XXXXXX").string();
    // mkdtemp replaces the X's in tmpl itself, so afterwards tmpl holds the real name.
    if (mkdtemp(tmpl.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = tmpl + "/";
}

TempTree::~TempTree() {
    std::error_code ec;
    // Give back every permission a test took away, so that the tree can go.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // is_directory and chmod both follow links, so a link is left out to keep permissions
        // outside the tree unchanged. The chmod comes before the increment that descends into the
        // directory.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            chmod(it->path().c_str(), 0700);
        }
    }
    std::filesystem::remove_all(root_, ec);
}

void TempTree::File(const std::string& rel, const std::string& contents) const {
    std::ofstream(Path(rel), std::ios::binary) << contents;
}

void TempTree::Dir(const std::string& rel) const {
    std::filesystem::create_directories(Path(rel));
}

void TempTree::Link(const std::string& rel, const std::string& target) const {
    std::filesystem::create_symlink(target, Path(rel));
}

ScopedCwd::ScopedCwd(const std::string& dir) {
    old_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir);
}

ScopedCwd::~ScopedCwd() {
    std::error_code ec;
    // The error_code form is used because an exception leaving a destructor would end the program.
    std::filesystem::current_path(old_, ec);
}

int AsOrdinaryUser(const std::function<int()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once the user is changed, the right to change the group is gone.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(100);
        }
        // _exit keeps the child from running the exit handlers and flushing the buffers it
        // inherited from the parent.
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}
