// Runs the two designed dialogs one after the other and prints what each
// gave back in its data record.
#include <cstdio>
#include <memory>
#include <string>

#include <tv/cp437.h>
#include <tv/drivers.h>
#include <tv/program.h>
#include <tv/str.h>
#include <tv/string_collection.h>

#include "greeting.h"  // made by kestrel_add_dialog: greeting::makeDialog, greeting::dataRec
#include "kinds.h"

namespace {

// An input line's member: a length byte, then code page 437 characters.
std::string Text(const char* member) {
    return Cp437ToUtf8(std::string(member + 1, static_cast<unsigned char>(member[0])));
}

const char* Ending(unsigned short command) {
    return command == cmOK ? "OK" : command == cmCancel ? "Cancel" : "another command";
}

}  // namespace

int main() {
    std::string why;
    if (!InstallTerminal(&why)) {
        std::fprintf(stderr, "own_program: %s\n", why.c_str());
        return 1;
    }
    std::string report;
    {
        TApplication app;
        app.InitViews();

        std::unique_ptr<TDialog> dialog(kinds::makeDialog());
        kinds::dataRec kindsRec{};
        dialog->GetData(&kindsRec);                  // the values of the design
        auto* cities = new TStringCollection(8, 4);  // the list box takes it over
        for (const char* city : {"Lisbon", "Oslo", "Rome", "Vienna", "Bern", "Prague", "Riga"})
            cities->Insert(NewStr(city));
        kindsRec.Items.Items = cities;
        dialog->SetData(&kindsRec);
        unsigned short command = app.DeskTop->ExecView(dialog.get());
        dialog->GetData(&kindsRec);
        report += "kinds ended with " + std::string(Ending(command)) + "\n";
        report += "  City \"" + Text(kindsRec.City) + "\"\n";
        report += "  Colours " + std::to_string(kindsRec.Colours) + "\n";
        report += "  Size " + std::to_string(kindsRec.Size) + "\n";
        report += "  sizeof(dataRec) " + std::to_string(sizeof(kinds::dataRec)) + ", DataSize() " +
                  std::to_string(dialog->DataSize()) + "\n";

        dialog.reset(greeting::makeDialog());
        greeting::dataRec greetingRec{};
        command = app.DeskTop->ExecView(dialog.get());
        dialog->GetData(&greetingRec);
        report += "greeting ended with " + std::string(Ending(command)) + "\n";
        report += "  Name \"" + Text(greetingRec.Name) + "\"\n";
        report += "  Extras " + std::to_string(greetingRec.Extras) + "\n";
        report += "  sizeof(dataRec) " + std::to_string(sizeof(greeting::dataRec)) +
                  ", DataSize() " + std::to_string(dialog->DataSize()) + "\n";
    }
    SuspendDisplay();  // the terminal as it was, so that the report stays on it
    std::fputs(report.c_str(), stdout);
    return 0;
}
