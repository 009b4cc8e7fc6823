#include "kestrelc/run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "kestrel/design_state.h"
#include "kestrel/file_names.h"
#include "kestrel/named_values.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/resource_writer.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "kestrel/workbench_app.h"
#include "kestrelc/command_line.h"
#include "kestrelc/design_check.h"
#include "kestrelc/design_dump.h"
#include "kestrelc/design_input.h"
#include "kestrelc/design_show.h"
#include "kestrelc/help_header.h"
#include "kestrelc/key_text.h"
#include "kestrelc/picture_svg.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"
#include "tv/dos/replacement.h"

// The command line's names are the host's; the designer's functions take a
// name in the program's form (ProgramName), which comes back to the host as
// the very same bytes.
namespace {

// Returns the failure status so that a caller can report and leave in one return statement. The
// line comes without its newline.
int Fail(TRunOutput& output, const std::string& line) {
    output.Err += "kestrelc: " + line + "\n";
    return exitFailure;
}

// Writes bytes to path (the host's name) by replacement; the reason on
// failure. A file that could not be written whole never takes the place of
// the old one, and no part of it is left: a build must not take a cut source
// for a made one.
std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
    int why = 0;
    const int rc = WriteReplacing(
        ProgramName(path), "",
        [&](const std::string& newName) {
            std::FILE* f = std::fopen(HostName(newName).c_str(), "wb");
            if (f == nullptr) {
                why = errno;
                return false;
            }
            const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            why = written ? 0 : errno;
            const bool closed = std::fclose(f) == 0;
            if (written && !closed)
                why = errno;
            return written && closed;
        },
        &why);
    return rc == dosOk ? std::string() : std::strerror(why != 0 ? why : EIO);
}

// The commands that read the design into a design state of their own.
int RunOnDesign(const TCliRequest& r, TRunOutput& output) {
    if (!r.Output.empty() && SameFile(ProgramName(r.Output), ProgramName(r.Design)))
        return Fail(output, r.Output + ": is the design file itself; nothing was written");
    std::unique_ptr<TNoCaseCollection> helpNames;
    if (r.Command == TCliCommand::Check && !r.HelpHeader.empty()) {
        std::string why = ReadHelpHeader(r.HelpHeader, helpNames);
        if (!why.empty())
            return Fail(output, r.HelpHeader + ": " + why);
    }
    std::string key;
    if (r.Command == TCliCommand::Resource) {
        std::string why = KeyFromText(r.Key, key);
        if (!why.empty())
            return Fail(output, "the key " + why);
        if (FileNameTooLong(r.Output))
            return Fail(output, r.Output + ": a name longer than " +
                                    std::to_string(MaxFileNameLen) + " characters");
        // An existing file is moved to its backup first, which must not be
        // the design (a design kept as a .BKP of the same name).
        if (ResourceBackupIsFile(ProgramName(r.Output), ProgramName(r.Design)))
            return Fail(output, r.Output + ": its backup would be the design file " + r.Design +
                                    "; nothing was written");
    }

    TDesignState state;  // outlives the dialog, whose controls reach it
    TDesignInput in = ReadDesignInput(r.Design);
    if (in.Dialog == nullptr)
        return Fail(output, in.Error);
    TProtoDialog& dialog = *in.Dialog;
    TLentDialog lent(state, dialog);

    switch (r.Command) {
        case TCliCommand::Source: {
            state.ResetFieldNames();
            TSourceFile sink;
            sink.CaptureInMemory();
            EmitSource(dialog, sink);
            std::string text = std::move(sink.Captured);
            sink.Close();
            if (r.Output.empty()) {
                if (output.Out.empty())
                    output.Out = std::move(text);  // the whole source: not copied
                else
                    output.Out += text;
                return exitDone;
            }
            std::string why = WriteWholeFile(r.Output, text);
            if (!why.empty())
                return Fail(output, r.Output + ": cannot be written: " + why);
            return exitDone;
        }
        case TCliCommand::Resource:
            if (!WriteResourceFile(dialog, ProgramName(r.Output), key))
                return Fail(output, r.Output + ": the resource could not be written (" +
                                        ResourceFileErrorText + ")");
            return exitDone;
        case TCliCommand::Dump:
            output.Out += DumpDesign(dialog);
            return exitDone;
        case TCliCommand::Check: {
            TCheckOptions options;
            options.HelpNames = helpNames.get();
            options.HelpHeader = r.HelpHeader;
            const size_t found = AppendDesignFindingLines(output.Out, r.Design, dialog, options);
            return found == 0 ? exitDone : exitFindings;
        }
        default:
            return exitFailure;
    }
}

}  // namespace

int RunKestrelc(std::span<const std::string_view> args, TRunOutput& output) {
    const TCliParse parsed = ParseCommandLine(args);
    if (!parsed.Error.empty())
        return Fail(output, parsed.Error);
    const TCliRequest& r = parsed.Request;
    RegisterStreamTypes();
    switch (r.Command) {
        case TCliCommand::Help:
            output.Out += UsageText();
            return exitDone;
        case TCliCommand::Version:
            output.Out += VersionText();
            return exitDone;
        case TCliCommand::Show: {
            if (!r.Output.empty() && SameFile(ProgramName(r.Output), ProgramName(r.Design)))
                return Fail(output, r.Output + ": is the design file itself; nothing was written");
            const TShowResult shown = ShowDesignFile(r.Design);
            if (!shown.Error.empty())
                return Fail(output, shown.Error);
            std::string picture =
                r.Svg ? PictureSvg(shown.Picture) : PictureText(shown.Picture, r.Color);
            if (r.Output.empty()) {
                output.Out += picture;
            } else if (std::string why = WriteWholeFile(r.Output, picture); !why.empty()) {
                return Fail(output, r.Output + ": cannot be written: " + why);
            }
            if (shown.Picture.Cut)
                output.Err += "kestrelc: " + r.Design + ": the dialog is larger than the " +
                              "screen; only its first " + std::to_string(shown.Picture.Width) +
                              " columns and " + std::to_string(shown.Picture.Height) +
                              " rows are drawn\n";
            return exitDone;
        }
        default:
            return RunOnDesign(r, output);
    }
}
