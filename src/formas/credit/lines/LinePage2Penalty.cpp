// The early-payment penalty block (installations 0010, 0035 and 0027) and the
// early-payment commission block of page 2: each follows its box, whoever sets it.
#include "LinePage2.h"

namespace line::various {

namespace {

QString k(const char* name) { return QString::fromLatin1(name); }

bool negative(const LineView&, const Decimal& v) { return v < Decimal(); }
bool aboveHundred(const LineView&, const Decimal& v) { return v > Decimal(100); }
bool aboveTermLimit(const LineView&, const Decimal& v) { return v > Decimal(999); }

bool penaltyInstallation(const LineRuleEnv& env) {
    return env.list && env.list->installation().isClient(kPenaltyClients);
}

// What ticking the penalty shows: the account with its search, the two kinds of payment
// and, for 0010, the internal liquidations and the date charges start from.
QStringList penaltyShows(const LineRuleEnv& env) {
    QStringList fields = {k("ccuentapor"), k("ccabonextr"), k("cccobrotot")};
    if (env.isClient("0010")) fields << k("capliliqui") << k("dfechcargo");
    return fields;
}

// While the page is editable the block opens and closes with the box; browsing, the box
// only shows or hides it. Clearing the box sets the percentage and the term to 0 and
// keeps the other values, which the save writes.
void followPenalty(LineView& view, const LineRuleEnv& env, bool editable) {
    const bool on = view.ticked(k("caplicast2"));
    const QStringList shows = penaltyShows(env);
    for (const QString& f : shows) view.setShown(f, on);
    if (!editable) return;
    for (const char* f : {"nporcasti2", "nplazocas2"}) {
        view.setLocked(k(f), !on);
        if (!on) view.setByProgram(k(f), Decimal());
    }
    for (const QString& f : shows) view.setLocked(f, !on);
    view.setLocked(kPenaltySearch, !on);
}

// The commission's percentage and account show while its box is ticked; the box opens
// the percentage and the search, never the account box itself (the search fills it).
void followCommission(LineView& view) {
    const bool on = view.ticked(k("ccocoporad"));
    for (const char* f : {"nporccobro", "cctaconcob"}) view.setShown(k(f), on);
    view.setLocked(k("nporccobro"), !on);
    view.setLocked(kCommissionSearch, !on);
    if (!on) view.setLocked(k("cctaconcob"), true);
}

}  // namespace

const std::vector<LeaveCheckRow>& penaltyLeaveChecks() {
    static const std::vector<LeaveCheckRow> rows = {
        {"nporcasti2", negative, "Valor no puede ser menor a cero"},
        {"nporcasti2", aboveHundred, "Valor no puede ser mayor a cien"},
        {"nporccobro", negative, "Valor no puede ser menor a cero"},
        {"nporccobro", aboveHundred, "Valor no puede ser mayor a cien"},
        {"nplazocas2", negative, "Valor no puede ser menor a cero"},
        {"nplazocas2", aboveTermLimit, "Valor no puede ser mayor a 999"},
    };
    return rows;
}

void addPenaltyRules(LineRules& rules) {
    addLeaveChecks(rules, penaltyLeaveChecks());
    rules.onSet("caplicast2", [](LineRuleRun& run) {
        if (!penaltyInstallation(run.env())) return;
        followPenalty(run.view(), run.env(), run.env().mode != LineMode::Browse);
    });
    rules.onSet("ccocoporad", [](LineRuleRun& run) {
        followCommission(run.view());
        // The user's clearing also drops the account and the percentage.
        if (!run.byProgram() && !run.ticked()) {
            run.force(k("cctaconcob"), QString());
            run.force(k("nporccobro"), Decimal());
        }
    });
}

void followBlocks(LineView& view, const LineRuleEnv& env) {
    if (penaltyInstallation(env)) followPenalty(view, env, false);
    else
        for (const QString& f : penaltyShows(env)) view.setShown(f, false);
    followCommission(view);
}

}  // namespace line::various
