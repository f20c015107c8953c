#pragma once
// Where a statement run goes once its members are chosen. Formats 7, 19, 40 and 11 go to
// the per-member printing classes of the output half (StatementPrinters), which walk
// cur0158 themselves; every other format, when members were chosen, to the per-member
// gathering (StatementGathering). Both are interfaces the later halves of the statement
// implement; tests install fakes. Until one is installed, the default says the output is
// not available.
#include "MemberSelection.h"
#include "StatementRates.h"

#include "db/Cursor.h"

#include <functional>
#include <optional>

namespace statements {

class StatementPrinters {
public:
    virtual ~StatementPrinters() = default;
    // met_estctadet5: format 7 with 1, its half-page variants 19 and 40 with 2; true when
    // the run went through.
    virtual bool met_estctadet5(int variant, const Cursor& cur0158) = 0;
    // met_estctadet6: format 11.
    virtual bool met_estctadet6(const Cursor& cur0158) = 0;

    static StatementPrinters& current();
    static void install(StatementPrinters* printers);   // not owned; null: the default again
};

class StatementGathering {
public:
    virtual ~StatementGathering() = default;
    // met_seleccionadatos: gathers and emits the statement of every member of cur0158;
    // `rates` is cur_tipocambio as the run holds it.
    virtual void met_seleccionadatos(const Cursor& cur0158, const Cursor& rates) = 0;

    static StatementGathering& current();
    static void install(StatementGathering* gathering);
};

enum class HandOff { Detail5, Detail5HalfPage, Detail6, Gathering, NoMembers };

// The hand-off of a format for a selection of `members` members.
HandOff handOffFor(int format, int members);

struct RunSettings {
    bool localCurrencyReport = false;   // "Informe moneda local"
    Cursor* cur_tipocambio = nullptr;   // the run's rates, reloaded for client 0220
};

// The whole of met_asociados after the issue button: the selection and its hand-off,
// with every message through Dialogs. Answers the hand-off taken, none when the
// selection was refused or failed, or the rates could not be read.
std::optional<HandOff> met_asociados(Connection& c, const SelectionContext& ctx, const SelectionFilters& f,
                                     const RunSettings& settings, SelectionResult* result = nullptr);

}  // namespace statements
