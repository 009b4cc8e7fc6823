// A real application on the fake terminal, driven by a test's steps. Each
// step runs when the program has nothing left to read (the screen is
// presented first) and usually checks the screen and pushes the next input.
// When the steps are used up, the driver closes every modal view with Esc and
// then ends the program; a loop that still wants input after that fails the
// test instead of hanging it.
#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "tv/fake_terminal.h"
#include "tv/program.h"

// The steps and the idle-time work that runs them; the application's Idle
// hands itself to Idle.
class TStepScript {
public:
    explicit TStepScript(FakeTerminal& term) : Term(term) {}

    void Load(std::vector<std::function<void()>> steps);
    // Runs the next step once the input is used up; after the last, closes the
    // modal view on top of app, and ends app when none is left.
    void Idle(TProgram& app);
    // The test's check after a run: every step was used.
    void ExpectDone() const;

private:
    FakeTerminal& Term;
    std::deque<std::function<void()>> Steps;
    int DryIdles = 0;
};

// Base with the step driver added: any application class whose constructor
// takes the arguments given after the terminal.
template <class Base>
class TStepApp : public Base {
public:
    template <class... Args>
    explicit TStepApp(FakeTerminal& term, Args&&... args)
        : Base(std::forward<Args>(args)...), Term(term), Script(term) {}

    void Idle() override {
        Base::Idle();
        Script.Idle(*this);
    }

    // Runs the event loop through the steps; steps left over fail the test.
    void RunSteps(std::vector<std::function<void()>> steps) {
        Script.Load(std::move(steps));
        this->Run();
        Script.ExpectDone();
    }

    // Puts a command event in front of the input.
    void Post(uint16_t command) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        e.InfoPtr = nullptr;
        this->PutEvent(e);
    }

    FakeTerminal& Term;

protected:
    void WaitForInput() override {}

private:
    TStepScript Script;
};
