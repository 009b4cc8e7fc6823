/*
 * Reads and writes a design as a signature followed by one streamed dialog. The stream functions
 * hold the format; the file functions put a buffered file stream around them. A dialog read back
 * is handed out only with a background it owns.
 */
#include "kestrel/design_file.h"

#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/dos/errors.h"
#include "tv/dos/replacement.h"
#include "tv/file_streams.h"

TDesignRead ReadDesign(TStream& S) {
    TDesignRead read;
    // A stream too short for the signature fails here as well, so an empty file counts as
    // NotADesign, not as ReadError.
    if (S.ReadLongWord() != DesignSignature || S.Status != stOk) {
        read.Result = TDesignReadResult::NotADesign;
        return read;
    }
    std::unique_ptr<TProtoDialog> dialog(S.GetAs<TProtoDialog>());
    // A dialog without its background could not be designed on: clearing it
    // would take the frame too.
    if (S.Status != stOk || dialog == nullptr || dialog->Background == nullptr ||
        dialog->Background->Owner != dialog.get()) {
        read.Result = TDesignReadResult::ReadError;
        return read;
    }
    read.Result = TDesignReadResult::Ok;
    read.Dialog = std::move(dialog);
    return read;
}

TDesignRead ReadDesignFile(const std::string& path) {
    if (FileNameTooLong(path))
        return {};
    TBufStream S(path.c_str(), stOpenRead, DesignBufferSize);
    if (S.Status != stOk)
        return {};
    return ReadDesign(S);
}

void WriteDesign(TStream& S, TProtoDialog* dialog) {
    S.WriteLongWord(DesignSignature);
    S.Put(dialog);
}

bool WriteDesignFile(const std::string& path, TProtoDialog* dialog, const std::string& backup) {
    if (FileNameTooLong(path))
        return false;
    return WriteReplacing(path, backup, [dialog](const std::string& newName) {
               TBufStream S(newName.c_str(), stCreate, DesignBufferSize);
               WriteDesign(S, dialog);
               // Closed before the status is read: bytes still in the buffer go out only now, so a
               // full disk may first show here.
               S.Close();
               return S.Status == stOk;
           }) == dosOk;
}
