/*
 * Keeps the settled design in Rest between the stacks of earlier and later forms, with Held as the
 * byte total of all three.
 */
#include "kestrel/design_history.h"

#include <utility>

static_assert(TDesignHistory::MinSteps <= TDesignHistory::MaxSteps);

void TDesignHistory::Clear() {
    Back.clear();
    Forward.clear();
    Rest.clear();
    HaveRest = false;
    Held = 0;
}

void TDesignHistory::Settle(TStreamForm now, bool changed) {
    if (changed && HaveRest) {
        Back.push_back(std::move(Rest));
        for (const TStreamForm& f : Forward) Held -= f.size();
        Forward.clear();
    } else {
        // An unchanged design replaces Rest without adding a step, so Forward stays redoable.
        Held -= Rest.size();
    }
    Held += now.size();
    Rest = std::move(now);
    HaveRest = true;
    Trim();
}

const TDesignHistory::TStreamForm& TDesignHistory::Undo() {
    // Back must not be empty. Forms only change places here, so Held stays right.
    Forward.push_back(std::move(Rest));
    Rest = std::move(Back.back());
    Back.pop_back();
    return Rest;
}

const TDesignHistory::TStreamForm& TDesignHistory::Redo() {
    Back.push_back(std::move(Rest));
    Rest = std::move(Forward.back());
    Forward.pop_back();
    return Rest;
}

void TDesignHistory::Trim() {
    while (!Back.empty() && (Back.size() > MaxSteps || Held > MaxBytes)) {
        Held -= Back.front().size();
        Back.pop_front();
    }
    // The front of Forward is the redo step furthest from Rest; Rest itself is never dropped.
    while (!Forward.empty() && Held > MaxBytes) {
        Held -= Forward.front().size();
        Forward.pop_front();
    }
}
