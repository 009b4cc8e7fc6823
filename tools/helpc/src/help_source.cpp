/*
 * Turns the text of a help source into the bytes of a help file, or into a list of errors in line
 * order. Lines are read once and gathered into pending topics, whose cross references hold only
 * names. After the last line the names are resolved to context numbers, so a reference may point
 * to a topic further down. Reading goes on after an error, so one run can report several. Only a
 * source without errors is handed to BuildHelpFile.
 */
#include "help_source.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "cp437.h"
#include "tv/help/helpformat.h"
#include "tv/help/helpwriter.h"

namespace {

// Offset and Length count code page bytes of the text as shown, without the braces. Line is kept
// because an unknown target comes to light only after all lines are read.
struct PendingRef {
    std::size_t Offset;  // in the paragraph
    std::size_t Length;
    std::string Target;
    int Line;
};

struct PendingParagraph {
    // True for flush text, whose lines are joined by blanks; false for indented text, whose lines
    // are joined by newlines.
    bool Wrap;
    std::string Text;
    std::vector<PendingRef> Refs;
    int FirstLine;
};

struct PendingTopic {
    std::string Name;
    uint16_t Context;
    int Line;
    std::vector<PendingParagraph> Paragraphs;
};

bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(uint8_t(s[0])) || s[0] == '_')) {
        return false;
    }
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; });
}

// Strips blanks only, so tabs must be expanded first.
std::string Trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string TrimRight(const std::string& s) {
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Tabs to blanks at stops of 8 columns (columns counted in characters).
std::string ExpandTabs(const std::string& s) {
    std::string out;
    std::size_t column = 0;
    for (char c : s) {
        if (c == '\t') {
            // A tab adds at least one blank: after "ab" it adds 6, at column 8 it adds 8.
            do {
                out += ' ';
                ++column;
            } while (column % 8 != 0);
            continue;
        }
        out += c;
        // Continuation bytes of UTF-8 take no column. The text must therefore not yet be in code
        // page 437, where bytes 80h to BFh are characters of their own.
        if ((uint8_t(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return out;
}

// Serves one source: Run moves result_ out at the end, and the topics and names gathered would
// carry over into a second run.
class Parser {
public:
    CompiledHelp Run(const std::string& source);

private:
    void Error(int line, std::string message) {
        result_.Errors.push_back({line, std::move(message)});
    }
    void TopicLine(const std::string& line, int lineNo);
    void TextLine(const std::string& line, int lineNo);
    bool ParseBraces(const std::string& line, int lineNo, std::size_t base, std::string& text,
                     std::vector<PendingRef>& refs);
    void EndParagraph() { open_ = false; }
    void EndTopic();
    void Resolve();

    CompiledHelp result_;
    std::vector<PendingTopic> topics_;
    std::map<uint16_t, std::string> contextNames_;
    std::map<std::string, int> nameLines_;
    bool open_ = false;  // the last paragraph of the current topic takes more lines
    bool reportedStrayText_ = false;
};

CompiledHelp Parser::Run(const std::string& source) {
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string::npos) {
            end = source.size();
        }
        std::string line = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Skipped before anything else, so a comment line between two text lines does not end
        // their paragraph.
        if (!line.empty() && line[0] == ';') {
            continue;
        }
        if (line.rfind(".topic", 0) == 0 &&
            (line.size() == 6 || line[6] == ' ' || line[6] == '\t')) {
            TopicLine(line, lineNo);
        } else {
            TextLine(line, lineNo);
        }
    }
    EndTopic();
    if (topics_.empty() && result_.Errors.empty()) {
        Error(0, "no topic in the source");
    }
    Resolve();
    // Resolve adds its errors after those from reading. The stable sort puts them all in line
    // order and keeps errors of one line in the order found.
    std::stable_sort(
        result_.Errors.begin(), result_.Errors.end(),
        [](const HelpDiagnostic& a, const HelpDiagnostic& b) { return a.Line < b.Line; });
    return std::move(result_);
}

void Parser::TopicLine(const std::string& line, int lineNo) {
    EndTopic();
    const std::string rest = Trim(ExpandTabs(line.substr(6)));
    const std::size_t eq = rest.find('=');
    const std::string name = Trim(rest.substr(0, eq));
    const std::string number = eq == std::string::npos ? "" : Trim(rest.substr(eq + 1));
    if (!IsIdentifier(name) || number.empty() ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        Error(lineNo, "a topic line is written .topic Name=Number");
        return;
    }
    // The length is checked first, so that std::stoul never gets a number too large for it and
    // throws.
    if (number.size() > 5 || std::stoul(number) > 0xFFFF) {
        Error(lineNo, "context number " + number + " is out of range (0 to 65535)");
        return;
    }
    const uint16_t context = uint16_t(std::stoul(number));
    bool good = true;
    if (auto it = nameLines_.find(name); it != nameLines_.end()) {
        Error(lineNo, "duplicate topic name '" + name + "' (first at line " +
                          std::to_string(it->second) + ")");
        good = false;
    }
    if (auto it = contextNames_.find(context); it != contextNames_.end()) {
        Error(lineNo, "duplicate context number " + number + " (also topic '" + it->second + "')");
        good = false;
    }
    nameLines_.emplace(name, lineNo);
    contextNames_.emplace(context, name);
    // A bad topic still collects its text, so that its errors are found too,
    // but it is not stored.
    topics_.push_back({good ? name : std::string(), context, lineNo, {}});
}

void Parser::EndTopic() {
    if (!topics_.empty()) {
        auto& paragraphs = topics_.back().Paragraphs;
        while (!paragraphs.empty() && paragraphs.back().Text.empty()) {
            paragraphs.pop_back();  // blank lines before the next topic
        }
    }
    open_ = false;
}

void Parser::TextLine(const std::string& raw, int lineNo) {
    const bool blank = Trim(ExpandTabs(raw)).empty();
    if (topics_.empty()) {
        if (!blank && !reportedStrayText_) {
            Error(lineNo, "text before the first topic line");
            reportedStrayText_ = true;
        }
        return;
    }
    PendingTopic& topic = topics_.back();
    if (blank) {
        EndParagraph();
        // Blank lines right after the topic line are dropped; each later one becomes an empty
        // paragraph, and EndTopic removes those at the end.
        if (!topic.Paragraphs.empty()) {
            topic.Paragraphs.push_back({false, "", {}, lineNo});
        }
        return;
    }
    std::string line;
    std::string error;
    if (!Utf8ToCp437(ExpandTabs(raw), line, error)) {
        Error(lineNo, error);
        return;
    }
    const bool wrap = line[0] != ' ';
    line = wrap ? Trim(line) : TrimRight(line);
    // A change between flush and indented lines starts a new paragraph even without a blank line.
    if (!open_ || topic.Paragraphs.back().Wrap != wrap) {
        topic.Paragraphs.push_back({wrap, "", {}, lineNo});
        open_ = true;
    } else {
        // Added before ParseBraces gets p.Text.size() as base: with "ab" so far, a reference
        // opening the next line has offset 3.
        topic.Paragraphs.back().Text += wrap ? ' ' : '\n';
    }
    PendingParagraph& p = topic.Paragraphs.back();
    std::string text;
    std::vector<PendingRef> refs;
    // After a brace error the line's text and references are both left out, which is why they are
    // collected apart first.
    if (ParseBraces(line, lineNo, p.Text.size(), text, refs)) {
        p.Text += text;
        p.Refs.insert(p.Refs.end(), refs.begin(), refs.end());
    }
    if (p.Text.size() > helpformat::MaxParagraphLength) {
        Error(p.FirstLine, "paragraph longer than 65535 characters");
        // The references must go with the text, since their offsets point into it.
        p.Text.clear();
        p.Refs.clear();
    }
}

// base is the length of the paragraph before this line. With base 0, "see {the list:hcList}" gives
// the text "see the list" and a reference at offset 4 with length 8.
bool Parser::ParseBraces(const std::string& line, int lineNo, std::size_t base, std::string& text,
                         std::vector<PendingRef>& refs) {
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        const bool doubled = i + 1 < line.size() && line[i + 1] == c;
        if (c == '}') {
            if (!doubled) {
                Error(lineNo, "'}' without '{' (write }} for a brace)");
                return false;
            }
            text += '}';
            i += 2;
        } else if (c != '{') {
            text += c;
            ++i;
        } else if (doubled) {
            text += '{';
            i += 2;
        } else {
            const std::size_t close = line.find('}', i + 1);
            const std::string inner =
                close == std::string::npos ? "" : line.substr(i + 1, close - i - 1);
            // The last colon divides, so the shown text may hold colons: {Note: more:hcA} shows
            // "Note: more".
            const std::size_t colon = inner.rfind(':');
            // A '{' inside means the first '}' belongs to a later reference, as in {a {b:c}.
            if (close == std::string::npos || inner.find('{') != std::string::npos) {
                Error(lineNo, "unterminated cross reference: write {text:topic} on one line");
                return false;
            }
            if (colon == std::string::npos) {
                Error(lineNo, "cross reference without a target: write {text:topic}");
                return false;
            }
            const std::string shown = inner.substr(0, colon);
            const std::string target = Trim(inner.substr(colon + 1));
            // The limit of 255 is what fits the uint8_t length given to AddCrossRef.
            if (shown.empty() || shown.size() > 255) {
                Error(lineNo, "the text of a cross reference has 1 to 255 characters");
                return false;
            }
            if (!IsIdentifier(target)) {
                Error(lineNo, "'" + target + "' is not a topic name");
                return false;
            }
            refs.push_back({base + text.size(), shown.size(), target, lineNo});
            text += shown;
            i = close + 1;
        }
    }
    return true;
}

void Parser::Resolve() {
    for (const PendingTopic& t : topics_) {
        result_.Names.emplace(t.Name, t.Context);
    }
    // Bad topics were entered under the empty name.
    result_.Names.erase(std::string());
    for (const PendingTopic& t : topics_) {
        THelpTopic topic;
        // Offsets in a topic count from its first paragraph, with nothing between paragraphs:
        // after texts of 10 and 5 characters, offset 2 becomes 17.
        std::size_t start = 0;
        for (const PendingParagraph& p : t.Paragraphs) {
            for (const PendingRef& r : p.Refs) {
                const auto target = result_.Names.find(r.Target);
                if (target == result_.Names.end()) {
                    Error(r.Line, "undefined topic '" + r.Target + "'");
                    continue;
                }
                topic.AddCrossRef({target->second, uint32_t(start + r.Offset), uint8_t(r.Length)});
            }
            topic.AddParagraph({p.Wrap, p.Text});
            start += p.Text.size();
        }
        if (!t.Name.empty()) {
            result_.Topics.emplace(t.Context, std::move(topic));
        }
    }
}

}  // namespace

CompiledHelp ParseHelpSource(const std::string& source) {
    return Parser().Run(source);
}

bool CompileHelpSource(const std::string& source, std::string& bytes,
                       std::vector<HelpDiagnostic>& errors) {
    CompiledHelp compiled = ParseHelpSource(source);
    errors = compiled.Errors;
    if (!errors.empty()) {
        return false;
    }
    std::string error;
    if (!BuildHelpFile(compiled.Topics, bytes, error)) {
        errors.push_back({0, error});
        return false;
    }
    return true;
}

// Gives "a.txt:12: error: ...", or "a.txt: error: ..." when the line is 0, which stands for an
// error of the whole source.
std::string FormatDiagnostic(const std::string& file, const HelpDiagnostic& d) {
    std::string out = file;
    if (d.Line > 0) {
        out += ':';
        out += std::to_string(d.Line);
    }
    out += ": error: ";
    out += d.Message;
    return out;
}
