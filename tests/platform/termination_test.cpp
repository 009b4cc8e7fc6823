// The termination hook: a request waits for the event manager, the hook's
// text goes to standard error after the display is handed back, and the
// program ends by the signal; without a hook nothing is deferred.
#include <gtest/gtest.h>
#include <signal.h>

#include "tv/drivers.h"
#include "tv/fake_terminal.h"
#include "tv/termination.h"

namespace {

std::string SayCopied(int signal) {
    return "copied on signal " + std::to_string(signal) + "\n";
}

TEST(Termination, WithoutAHookNothingIsDeferred) {
    SetTerminationHook(nullptr);
    EXPECT_FALSE(RequestTermination(SIGTERM));
    TakeTerminationRequest();  // nothing waits: returns
}

TEST(TerminationDeathTest, TheHookRunsFromTheEventManagerAndTheSignalEndsTheProgram) {
    EXPECT_EXIT(
        {
            FakeTerminal term(80, 25);
            term.Install();
            InitEvents();
            SetTerminationHook(SayCopied);
            if (!RequestTermination(SIGTERM))
                _exit(3);
            TEvent e;
            GetKeyEvent(e);  // the next read takes the request
            _exit(4);
        },
        ::testing::KilledBySignal(SIGTERM), "copied on signal 15");
}

TEST(TerminationDeathTest, HangUpsAddNothingButASecondSigtermInsists) {
    EXPECT_EXIT(
        {
            SetTerminationHook(SayCopied);
            if (!RequestTermination(SIGHUP) || !RequestTermination(SIGHUP))
                _exit(3);
            if (RequestTermination(SIGTERM))
                _exit(4);  // the caller must end the program itself
            TakeTerminationRequest();
            _exit(5);
        },
        ::testing::KilledBySignal(SIGHUP), "copied on signal 1");
}

}  // namespace
