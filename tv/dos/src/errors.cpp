#include "tv/dos/errors.h"

#include <cerrno>

int DosErrorFromErrno(int err) {
    switch (err) {
        case 0:
            return dosOk;
        case ENOENT:
            return dosFileNotFound;
        case ENOTDIR:
        case ELOOP:
            return dosPathNotFound;
        case ENAMETOOLONG:
            return dosNameTooLong;
        case EXDEV:
            return dosNotSameDevice;
        default:
            // EACCES, EPERM, EISDIR, EROFS, EEXIST, ENOTEMPTY, EBUSY and the
            // rest: the operation was refused.
            return dosAccessDenied;
    }
}
