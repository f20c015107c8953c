#pragma once
// The rules of the collection-management actions (crcodgesti) that the screen checks
// against the other actions: the save rules, the one action that handles statuses and
// the colour another action already has. Each shows its own messages.
//
// Save rules, all run in order, each failing one showing its message: a description; a
// new code not taken; while the credit parameter cgestixlin is not "S", no other action
// with the same number of pending instalments (on new and changed actions alike, the
// action itself excluded); at most one action that keeps loans under it. A read that
// fails refuses the save with the server's error.
#include <QString>

namespace actions {

struct ActionValues {
    QString code;          // padded to four
    QString description;
    int pendingInstalments = 0;
    bool keeps = false;    // cmantieneg
    bool isNew = false;
};

bool saveRules(const ActionValues& v);
// Whether "Maneja estatus:" may be ticked for the action `code`: no other action handles
// statuses (a failed count refuses too).
bool statusesMayBeTicked(const QString& code);
// Warns when another action (the first in code order) already has the colour; the
// colour stays.
void warnSharedColour(const QString& code, const QString& colour);

}  // namespace actions
