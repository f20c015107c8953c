// Page 1 "Generales": its controls, rules and checks (LinePage1Fields/Rules/Checks.cpp),
// the client controls shown when the screen opens, and the locks of a line just read.
#include "LinePage1.h"

#include "schema/credit/LineColumns.h"

namespace line {

namespace {

QString k(const char* name) { return QString::fromLatin1(name); }

void rules(LineRules& r) {
    addPage1Rules(r);
    addPage1Checks(r);
}

// Each client control shown to its installation alone; a column's control only while the
// installation reads the column (the future-income box also needs its probe).
void opened(LineView& view, const LineRuleEnv& env) {
    for (const ClientControls& c : page1ClientControls()) {
        const bool mine = env.isClient(c.client);
        for (const char* key : c.keys) {
            const QString name = k(key);
            const bool column = schema::credit::lineColumn(name) != nullptr;
            view.setShown(name, mine && (!column || env.has(name)));
        }
    }
    // The date and the period only while their box is ticked; Quevanto only on a
    // revolving line.
    view.setShown(k("dfechavenc"), false);
    view.setShown(k("cpertasaes"), false);
    view.setShown(k("cliquevant"), view.ticked(k("ccrerevolu")));
    // The arrears formula's code stands behind its three boxes.
    view.setShown(k("cincreporc"), false);
}

// A line read: the revision period only under a revisable rate, the variable periodicity
// cleared without one, the rising figures at 0 without a rising instalment, and the
// financing choice shown with the advance interest.
void shown(LineView& view, const LineRuleEnv&) {
    const bool revisable = view.ticked(k("ctasarevis"));
    if (!revisable) {
        view.setLocked(k("nperiorevi"), true);
        view.setByProgram(k("crevivaria"), qint64(0));
        view.setLocked(k("crevivaria"), true);
    }
    if (!view.ticked(k("ccuotacrec")))
        for (const char* f : {"nfactincre", "nperincrem", "nporcdescu", "ndiasnocre"}) {
            const auto* c = schema::credit::lineColumn(k(f));
            view.setByProgram(k(f), c->encoding == schema::credit::LineEncoding::Whole ? Value(qint64(0)) : Value(Decimal()));
            view.setLocked(k(f), true);
        }
    view.setShown(k("cintsumres"), view.ticked(k("ccanceinte")));
}

}  // namespace

const std::vector<ClientControls>& page1ClientControls() {
    static const std::vector<ClientControls> table = {
        {"0233", {"optcmodalidadambos", "nporcliqui", "cusavartas", "comitetasp"}},
        {"0329", {"nddiasbase"}},
        {"0035", {"cutasaesca"}},
        {"0186", {"cincrepins", "cdesgarant", "ccredixmes"}},
        {"0235", {"cutilendeu"}},
        {"0020", {"ccreinfutu"}},
        {"0462", {"command1"}},
        {"0071", {"cusavarcan", "nusavarcan"}},
    };
    return table;
}

const LinePage& page1() {
    static const LinePage p{buildPage1, rules, opened, shown};
    return p;
}

}  // namespace line
