// The design file: the signature bytes CD AB 34 12, then the dialog under
// design as one object of the stream (Put form), nothing after it. Byte by
// byte in docs/FORMATS.md. Reading never trusts the file and never touches
// the design on screen: it builds a new dialog, which the caller takes over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TProtoDialog;
class TStream;

// The 32-bit little-endian number at the start of every design file.
constexpr uint32_t DesignSignature = 0x1234ABCD;
// The size of the file streams' buffer.
constexpr std::size_t DesignBufferSize = 512;

enum class TDesignReadResult : uint8_t {
    Ok,
    NotADesign,  // the first four bytes are not the signature (or the file is shorter)
    ReadError,   // the file cannot be opened, or its dialog cannot be read whole
};

struct TDesignRead {
    TDesignReadResult Result = TDesignReadResult::ReadError;
    // The dialog read, owned by the caller; set only with Result Ok.
    std::unique_ptr<TProtoDialog> Dialog;
};

// Reads a design from the stream's position. Ok only when the signature
// matches, the stream holds a TProtoDialog with its background that reads
// without any stream error.
TDesignRead ReadDesign(TStream& S);
// Opens path for reading only and reads the design from it.
TDesignRead ReadDesignFile(const std::string& path);

// Writes the signature and Put(dialog).
void WriteDesign(TStream& S, TProtoDialog* dialog);
// Writes the design to path by replacement (tv/dos/replacement.h): a new
// file beside it, renamed over it when complete, the old file then kept as
// backup (none when empty). True when every write, the close and the
// replacement succeeded; on false path and backup are as they were and
// nothing else is left. A name longer than MaxFileNameLen is refused (false).
bool WriteDesignFile(const std::string& path, TProtoDialog* dialog, const std::string& backup = {});
