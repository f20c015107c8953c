/*
 * Decides which credit-line fields are open, locked, hidden or preset when the screen starts a new
 * line or modifies one. The decisions sit in a table of rows, each with a rule for modifying and
 * one for a new line, and a rule names the step at which it runs. openForNew() and openForModify()
 * go through their steps in order, with direct locks and values in between, and runStep() applies
 * the rows of a step. Order carries meaning: what runs later replaces what an earlier step or row
 * did to the same field. reopen() uses the same table without its values.
 */
#include "LineNewModify.h"

#include "LineOptions.h"
#include "LineRecord.h"
#include "schema/credit/LineColumns.h"

using schema::credit::LineEncoding;
using Kind = line::OpenRule::Kind;

namespace line {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list) out << s(n);
    return out;
}

// The steps at which rows run: modify step 3 (the table) and 5 (the last); new line
// steps 7 (pages 1 to 3), 9 (after the inherited values), 10, 11 (the modality) and 12.
constexpr int kModify = 3, kModifyLast = 5;
// A row runs only if an opening routine calls runStep() with its number: openForModify() runs 3
// and 5, openForNew() runs 7, 9, 10, 11 and 12. A rule tagged with a step of the other mode would
// never run during an opening.
constexpr int kNew = 7, kNewInherited = 9, kNewDependants = 10, kNewModality = 11, kNewLast = 12;

// Text that is no number counts as zero, so above0() is false for an empty field.
Decimal numberOf(const Value& v) {
    if (v.isNumeric()) return v.toDecimal();
    return Decimal::parse(v.toString().trimmed()).value_or(Decimal());
}

// Conditions.
OpenCondition ticked(const char* f) { return [k = s(f)](const OpenFacts& x) { return x.view.ticked(k); }; }
OpenCondition notTicked(const char* f) { return [k = s(f)](const OpenFacts& x) { return !x.view.ticked(k); }; }
// Looks at the line as stored, not at what the view holds now; without a stored line the answer is
// false.
OpenCondition storedTicked(const char* f) {
    return [k = s(f)](const OpenFacts& x) { return x.env.stored && x.env.stored->ticked(k); };
}
OpenCondition above0(const char* f) { return [k = s(f)](const OpenFacts& x) { return numberOf(x.view.value(k)) > Decimal(); }; }
// The name and the code are copied into the closure as strings, since the table keeps it long
// after this call returns.
OpenCondition is(const char* f, const char* code) {
    return [k = s(f), c = s(code)](const OpenFacts& x) { return x.view.text(k) == c; };
}
OpenCondition quick() { return is("cmodalidad", "R"); }
OpenCondition modeST() { return is("cmodcalcin", "ST"); }
// This closure keeps the bare pointer, so the code passed must outlive the table, as a string
// literal does.
OpenCondition client(const char* code) { return [code](const OpenFacts& x) { return x.env.isClient(code); }; }
OpenCondition accountsPerLine() { return [](const OpenFacts& x) { return x.accountsPerLine; }; }
OpenCondition no(OpenCondition a) { return [a](const OpenFacts& x) { return !a(x); }; }
OpenCondition both(OpenCondition a, OpenCondition b) { return [a, b](const OpenFacts& x) { return a(x) && b(x); }; }
OpenCondition either(OpenCondition a, OpenCondition b) { return [a, b](const OpenFacts& x) { return a(x) || b(x); }; }

// Rule families.
OpenRule none() { return {}; }
// The shorthands fill kind, condition, value, action and step in that order. A rule without a
// value leaves the field's content alone.
OpenRule open(int step) { return {Kind::Open, {}, {}, {}, step}; }
OpenRule locked(int step) { return {Kind::Locked, {}, {}, {}, step}; }
OpenRule lockedAt(const Value& v, int step) { return {Kind::Locked, {}, v, {}, step}; }
OpenRule openIf(OpenCondition c, int step) { return {Kind::OpenIf, std::move(c), {}, {}, step}; }
// The value belongs to the failing side: it is put in when the condition is false, while a true
// condition leaves the content as it is.
OpenRule openIfElse(OpenCondition c, const Value& v, int step) { return {Kind::OpenIf, std::move(c), v, {}, step}; }
OpenRule showIf(OpenCondition c, int step) { return {Kind::ShowIf, std::move(c), {}, {}, step}; }
OpenRule hidden(int step) { return {Kind::Hidden, {}, {}, {}, step}; }
// The opposite of openIfElse(): the value goes in when the condition is true, and this rule sets
// no lock itself.
OpenRule setIf(OpenCondition c, const Value& v, int step) { return {Kind::SetIf, std::move(c), v, {}, step}; }
OpenRule custom(std::function<void(LineRuleRun&, const OpenFacts&)> f, int step) {
    return {Kind::Custom, {}, {}, std::move(f), step};
}

// Two zeros of different type: kOff is the whole number a clear tick holds, kZero a Decimal.
const Value kOff = qint64(0);
const Value kZero = Decimal();

// A revolving line computes with the level instalment, which it may not change.
void revolvingMode(LineRuleRun& r, const OpenFacts& f) {
    const QString mode = s("cmodcalcin");
    if (f.view.ticked(s("ccrerevolu"))) {
        r.force(mode, s("CN"));
        r.lock(mode);
    } else {
        // Only the lock goes; the mode is not given another value here.
        r.unlock(mode);
    }
}

// The programmed disbursements: a revolving line may not use them; on any other line they
// disburse at zero without a principal increase.
void programmedDisbursement(LineRuleRun& r, const OpenFacts& f, bool tell) {
    // Three outcomes. Revolving with cdesemprog ticked: cdesemprog is cleared, cincreprau opens,
    // cenfovivie ends clear and locked. Not revolving with it ticked: cenfovivie is ticked,
    // cincreprau cleared, both locked. With cdesemprog clear, cincreprau is open, and cenfovivie
    // is open unless the line is revolving.
    const QString zero = s("cenfovivie"), increase = s("cincreprau"), programmed = s("cdesemprog");
    const bool revolving = f.view.ticked(s("ccrerevolu"));
    if (revolving) r.lock(zero);
    if (f.view.ticked(programmed) && revolving) {
        r.tick(programmed, false);
        if (tell) r.message(kRevolvingNoProgrammed, kScreenCaption, Dialogs::Icon::Information);
    } else if (f.view.ticked(programmed)) {
        r.tick(zero);
        r.tick(increase, false);
        r.lock(zero);
        r.lock(increase);
        // Leaves here because the lines below would open again the two fields just locked.
        return;
    }
    r.unlock(increase);
    // A revolving line keeps disbursements at zero unticked and locked.
    if (revolving) r.tick(zero, false);
    else r.unlock(zero);
}

std::vector<OpenRow> buildTable() {
    // Accounts that share one rule. cctaaprcxp and ccuentprov are not among them because each has
    // a row with a condition of its own; only their description boxes join the common list.
    const QStringList accounts = names({"ccuentinte", "ccuentmora", "ccuentacxc", "ccuentadxc", "ccuentacxp", "cinterxcob",
                                        "ccuentaicp", "ccuentaaig", "ccuentadcc", "ccuentcadm", "cctasobran"});
    QStringList accountBoxes = accounts;
    accountBoxes << s("cvalidreca") << s("cusaaprcxp");
    for (const QString& a : accounts) accountBoxes << s("cmd") + a;
    QStringList descriptions;
    for (const QString& a : accounts + names({"cctaaprcxp", "ccuentpoli", "ccuentprov"})) descriptions << s("txtdes") + a;

    // Each row reads fields, rule for modifying, rule for a new line. A field may stand in several
    // rows, and within one step the lower row wins: when modifying, the first row clears
    // ccanceinte for mode ST, and the last row of page 1 then opens it. Moving a row can therefore
    // change the result.
    std::vector<OpenRow> t = {
        // Page 1. A line without interest ("ST") has none of the rate or advance options.
        {names({"cintereflu", "ctasarevis", "ccrerevolu", "ccanceinte", "cintfinmes", "cmodpriabo", "ccuotxadel", "cintecuota"}),
         setIf(modeST(), kOff, kModify), none()},
        {names({"cmodcalcin"}), custom(revolvingMode, kModify), custom(revolvingMode, kNewInherited)},
        {names({"cintereflu"}), openIf(no(either(ticked("ctasarevis"), modeST())), kModify), open(kNew)},
        {names({"ctasarevis"}), openIf(no(either(ticked("cintereflu"), modeST())), kModify), open(kNew)},
        {names({"cajustarev"}), openIf(either(ticked("cintereflu"), ticked("ctasarevis")), kModify),
         openIf(notTicked("ccrerevolu"), kNewInherited)},
        {names({"crevivaria"}), openIfElse(both(no(quick()), ticked("ctasarevis")), kOff, kModify),
         openIfElse(ticked("ctasarevis"), kOff, kNewModality)},
        {names({"nperiorevi"}), openIf(either(quick(), both(ticked("ctasarevis"), notTicked("crevivaria"))), kModify), locked(kNew)},
        {names({"ctasasegpr"}), openIf(is("cmodcalcin", "CN"), kModify), locked(kNew)},
        {names({"ccuotaprog"}), locked(kModify), lockedAt(kOff, kNew)},
        {names({"nfactincre", "nperincrem", "nporcdescu", "ndiasnocre"}), openIf(ticked("ccuotacrec"), kModify), locked(kNew)},
        {names({"csolointer"}), openIf(is("cformapago", "P"), kModify), openIf(is("cformapago", "P"), kNew)},
        {names({"cintfecini"}), openIf(notTicked("ccanceinte"), kModify), open(kNew)},
        {names({"cintsumres"}), openIf(notTicked("cintevenci"), kModify), hidden(kNew)},
        {names({"cintecuota"}), openIf(ticked("ccuotxadel"), kModify), locked(kNew)},
        {names({"cenfovivie", "cincreprau"}),
         custom([](LineRuleRun& r, const OpenFacts& f) { programmedDisbursement(r, f, true); }, kModify),
         custom([](LineRuleRun& r, const OpenFacts& f) { programmedDisbursement(r, f, false); }, kNewInherited)},
        {names({"cvalcrefec"}), openIf(quick(), kModify), lockedAt(kOff, kNew)},
        // The days base cannot change under loans or requests, nor when they cannot be read.
        {names({"nddiasbase"}),
         custom([](LineRuleRun& r, const OpenFacts& f) {
             r.setLocked(s("nddiasbase"), !f.loansOrRequests || *f.loansOrRequests);
         }, kModify),
         open(kNew)},
        {names({"ctiporedon"}), openIf(ticked("cusadecima"), kModify), open(kNew)},
        {names({"nusavarcan"}), locked(kModify), locked(kNew)},
        {names({"cliquevant"}), open(kModify), locked(kNew)},
        // Last of page 1: these locks and opens win over the rules above.
        {names({"ccodigolin", "cfechaform", "cusacortei", "cintevenci", "ccrerevolu"}), locked(kModify), open(kNew)},
        {names({"nprioridad"}), locked(kModify), lockedAt(qint64(0), kNew)},
        {names({"ccuotacrec"}), locked(kModify), openIfElse(notTicked("ccrerevolu"), kOff, kNewInherited)},
        {names({"ccanceinte", "cintfinmes", "cmodpriabo", "ccuotxadel"}), open(kModify), open(kNew)},

        // Page 2.
        {names({"ccodmoneda", "ccodifuent"}), locked(kModify), open(kNew)},
        {names({"coperamaes"}), locked(kModify), locked(kNew)},
        {names({"nconsecsol"}), openIf([](const OpenFacts& f) {
             // With modality R the field opens just for client 0114; with another modality it
             // opens while cusarparam is clear. quick() and client() return conditions, hence the
             // second pair of parentheses.
             return quick()(f) ? client("0114")(f) : !f.view.ticked(s("cusarparam"));
         }, kModify), open(kNewModality)},
        {names({"cincresoli"}), openIfElse(either(no(quick()), client("0114")), kOff, kModify), open(kNewModality)},
        {names({"nnumsolaut"}), openIfElse(either(no(quick()), client("0114")), qint64(0), kModify), open(kNewModality)},
        {names({"nconsecope"}), openIf(either(quick(), notTicked("cusanumsol")), kModify), open(kNew)},
        {names({"cdevolinte"}), open(kModify), {Kind::Open, {}, kOff, {}, kNewModality}},
        {names({"cvalfianza", "ncanfianza", "cvalfiacru", "ctipfianza", "cinclsolic", "ccanatrfia", "cnorefufia"}),
         openIf(above0("nfiadormax"), kModify), locked(kNew)},
        {names({"ncanfiacru"}), openIf(both(above0("nfiadormax"), above0("ncanfiacru")), kModify), locked(kNew)},
        {names({"cligabenef"}), open(kModify), locked(kNew)},
        {names({"ccodbenlig"}), openIf(storedTicked("cligabenef"), kModify), lockedAt(QString(), kNew)},
        {names({"crefunpend"}), openIf(ticked("cpermirefu"), kModify), open(kNew)},
        {names({"nplazocast", "nporcastig"}), openIf(ticked("caplicasti"), kModify), openIf(ticked("caplicasti"), kNewDependants)},
        {names({"nplazocas2", "nporcasti2", "cmdccuentapor"}), openIf(ticked("caplicast2"), kModify),
         openIf(ticked("caplicast2"), kNewDependants)},
        {names({"nporccobro", "cctaconcob", "cmdcctaconcob"}), openIf(ticked("ccocoporad"), kModify),
         openIf(ticked("ccocoporad"), kNewDependants)},
        {names({"nperdiarev"}), openIf(ticked("ctasarevsi"), kModify), openIf(ticked("ctasarevsi"), kNewDependants)},
        {names({"ndiasenfac", "nplazenfac"}), openIfElse(ticked("centregfac"), qint64(0), kModify), lockedAt(qint64(0), kNew)},
        {names({"nporcenfac"}), openIfElse(ticked("centregfac"), kZero, kModify), lockedAt(kZero, kNew)},
        {names({"cverexcede"}), showIf(client("0186"), kModify), {Kind::ShowIf, client("0186"), kOff, {}, kNew}},

        // Page 6.
        {names({"cdispfiado"}), openIf(notTicked("cdiscreglo"), kModify), openIf(notTicked("cdiscreglo"), kNewInherited)},
        {names({"cantiasoci"}), openIf(ticked("cdiscreglo"), kModify), open(kNewInherited)},
        {names({"nporccapag"}), openIf(ticked("ccapacpago"), kModify), lockedAt(kZero, kNewInherited)},
        {names({"ncapacmini"}), openIfElse(ticked("ccapacpago"), kZero, kModify), lockedAt(kZero, kNewInherited)},
        {names({"nvecescapa"}), openIf(ticked("cnvecescap"), kModify), lockedAt(kZero, kNewInherited)},
        {names({"nvecescapf"}), openIf(ticked("cnvecescaf"), kModify), lockedAt(kZero, kNewInherited)},
        {names({"ccapacfiad"}), open(kModify), lockedAt(kOff, kNewInherited)},
        {names({"ncappagfia"}), custom([](LineRuleRun& r, const OpenFacts& f) {
             // Without the guarantor-capacity switch the amount stands alone.
             r.setLocked(s("ncappagfia"), f.env.has(s("ccapacfiad")) && !f.view.ticked(s("ccapacfiad")));
         }, kModify), open(kNewInherited)},
        {names({"ccoddeducc"}), openIf(ticked("cajustacuo"), kModify), open(kNewInherited)},
        {names({"nvalcancuo"}), openIf(ticked("cvalcancuo"), kModify), lockedAt(qint64(0), kNewInherited)},
        {names({"crecuocero", "creccuomay"}), open(kModify), locked(kNewInherited)},

        // Page 3.
        {names({"nincreliqu"}), openIfElse(either(no(accountsPerLine()), ticked("cpermliqui")), kZero, kModify),
         openIfElse(either(no(accountsPerLine()), ticked("cpermliqui")), kZero, kNew)},
        {names({"clineliqui"}), openIf(either(no(accountsPerLine()), ticked("cpermliqui")), kModify),
         openIf(either(no(accountsPerLine()), ticked("cpermliqui")), kNew)},
        {names({"caplidifer"}), openIf(ticked("cmanstatus"), kModify), openIf(ticked("cmanstatus"), kNew)},
        {names({"cstatusaso"}), showIf(ticked("cmanstatus"), kModify), showIf(ticked("cmanstatus"), kNew)},
        {accountBoxes, openIf(accountsPerLine(), kModify), openIf(accountsPerLine(), kNew)},
        {names({"cctaaprcxp", "cmdcctaaprcxp"}), openIf(both(accountsPerLine(), ticked("cusaaprcxp")), kModify),
         openIf(both(accountsPerLine(), ticked("cusaaprcxp")), kNew)},
        {names({"caplasiban", "cgenasicon"}), locked(kModify), locked(kNew)},
        {names({"ccuentprov"}), openIf(ticked("cvalidreca"), kModifyLast), openIf(accountsPerLine(), kNew)},
        {names({"cmdccuentprov"}), openIf(ticked("cvalidreca"), kModifyLast), open(kNew)},
        {descriptions, locked(kModify), locked(kNew)},

        // Page 4.
        {names({"cboderechos"}), open(kModify), locked(kNew)},
        {names({"ccuoperint"}), open(kModify), open(kNewLast)},
        {names({"cdeficuota"}), openIf(ticked("ccuoperint"), kModify), openIf(ticked("ccuoperint"), kNewLast)},

        // Page 5: the stored agreement type runs its rule again; a new line has none (type 4).
        {names({"ctipoconve"}),
         custom([](LineRuleRun& r, const OpenFacts& f) {
             r.unlock(s("ctipoconve"));
             r.force(s("ctipoconve"), f.view.value(s("ctipoconve")));
         }, kModify),
         custom([](LineRuleRun& r, const OpenFacts&) {
             // Unlocking comes second so that the field ends open whatever force() set in motion.
             r.force(s("ctipoconve"), qint64(4));
             r.unlock(s("ctipoconve"));
         }, kNewDependants)},
        {names({"ccodprovee", "ccoddeduc1"}), none(), lockedAt(QString(), kNewDependants)},
        {names({"ncuotasatr"}), none(), lockedAt(qint64(0), kNewDependants)},
    };
    return t;
}

// Applies one rule to a row. A custom rule is called once for the whole row, and `only` does not
// restrict it; the other kinds go field by field. With openIfElse on centregfac and the value 0, a
// clear centregfac puts 0 in ndiasenfac and locks it, while a ticked one opens it with its content
// kept.
void applyRule(LineView& view, const LineRuleEnv& env, const OpenFacts& facts, const OpenRow& row, const OpenRule& r,
               const QStringList& only = {}) {
    if (r.kind == Kind::Custom) {
        LineRuleRun run(view, env, row.fields.first(), true);
        r.apply(run, facts);
        return;
    }
    for (const QString& field : row.fields) {
        if (!only.isEmpty() && !only.contains(field)) continue;
        LineRuleRun run(view, env, field, true);
        switch (r.kind) {
        case Kind::Open:
        case Kind::Locked:
            if (r.value) run.force(field, *r.value);
            run.setLocked(field, r.kind == Kind::Locked);
            break;
        case Kind::OpenIf:
        case Kind::ShowIf: {
            const bool on = r.when(facts);
            if (!on && r.value) run.force(field, *r.value);
            // A field that is not shown is locked as well, since the lock below follows the same
            // answer.
            if (r.kind == Kind::ShowIf) run.setShown(field, on);
            run.setLocked(field, !on);
            break;
        }
        case Kind::Hidden: run.hide(field); break;
        case Kind::SetIf:
            // The value is read without a test, which holds because setIf() always supplies one.
            if (r.when(facts)) run.force(field, *r.value);
            break;
        default: break;
        }
    }
}

// The rows of one step, in table order.
void runStep(LineView& view, const LineRuleEnv& env, const OpenFacts& facts, int step) {
    // Anything but New takes the modify side. Untouched marks a side that has no rule, as
    // ccodprovee has when modifying.
    const bool isNew = env.mode == LineMode::New;
    for (const OpenRow& row : openTable()) {
        const OpenRule& r = isNew ? row.fresh : row.modify;
        if (r.kind != Kind::Untouched && r.step == step) applyRule(view, env, facts, row, r);
    }
}

bool readAccountsPerLine(const LineRuleEnv& env) {
    // Without a database, an answer or a row, the accounts count as kept per line; only an
    // explicit N says otherwise.
    if (!env.db) return true;
    Cursor r;
    if (!env.db->exec(s("SELECT cmodctacon FROM coparametr"), {}, &r) || r.isEmpty()) return true;
    return r.value(0, 0).toString().trimmed() != u"N";
}

// The lists a new line starts with no choice in, so no choice of the line shown before
// is carried over unnoticed.
const QStringList& unchosenLists() {
    static const QStringList l = names({"ccodmoneda", "ccodiclasi", "ccodactivi", "clineliqui", "ccoddeducc", "cgrupogara"});
    return l;
}

}  // namespace

const std::vector<OpenRow>& openTable() {
    // Built on first use and kept for the whole run, so callers share it and must copy a rule
    // before changing it.
    static const std::vector<OpenRow> t = buildTable();
    return t;
}

// An empty result means the question could not be answered, which is not the same as false:
// openForModify() locks nddiasbase for it. The code is padded first and bound twice, once for each
// EXISTS.
std::optional<bool> lineHasLoansOrRequests(Connection& c, const QString& code) {
    Cursor r;
    const QString key = padCode(code);
    if (!c.exec(s("SELECT CASE WHEN EXISTS (SELECT 1 FROM crprestamo WHERE ccodigolin = ?) "
                  "OR EXISTS (SELECT 1 FROM crsolicred WHERE ccodigolin = ?) THEN 1 ELSE 0 END"),
                {key, key}, &r)
        || r.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toInt() == 1;
}

void openForNew(LineView& view, const LineRuleEnv& env) {
    // A line not yet saved has no loans or requests, so the last fact is false without asking the
    // database.
    OpenFacts facts{view, env, readAccountsPerLine(env), false};
    LineRuleRun run(view, env, s("ccodigolin"), true);
    // 1, 2: the progression formula off; the lists with no choice.
    run.tick(s("ccuotaprog"), false);
    run.lock(s("ccuotaprog"));
    for (const QString& list : unchosenLists()) run.force(list, QString());
    // 3, 4: the agreement type open; the client options off.
    run.unlock(s("ctipoconve"));
    run.lock(s("ctasasegpr"));
    // This column and the next are touched only where env.has() reports them.
    if (env.has(s("ccreinfutu"))) run.tick(s("ccreinfutu"), false);
    if (env.has(s("cpercondis"))) run.tick(s("cpercondis"), false);
    // 5: the starting values.
    if (env.list)
        for (const schema::credit::LineColumn* c : env.list->listed())
            if (c->newFrom == schema::credit::NewFrom::Given && !c->control().isEmpty()) {
                // A tick's starting "S" or "N" is held in the view as 1 or 0.
                if (c->encoding == schema::credit::LineEncoding::YesNo)
                    run.tick(c->lower(), c->newValue.toString().trimmed() == u"S");
                else
                    run.force(c->lower(), c->newValue);
            }
    // 6, 7: everything open, then the table's rules of pages 1 to 3.
    view.lockAll(false);
    // lockAll(false) has also lifted the locks on ccuotaprog and ctasasegpr set above; their rows
    // in step 7 put them back. cctaaprcxp is locked first and then opened by its row if the
    // accounts are kept per line and cusaaprcxp is ticked.
    run.lock(s("cctaaprcxp"));
    runStep(view, env, facts, kNew);
    run.lock(s("cboderechos"));
    run.lock(s("nprioridad"));
    run.focus(s("ccodigolin"));
    // 8: the values inherited from the credit parameters.
    if (env.db) {
        // A failed read does not stop the opening: the reason is shown and the remaining steps run
        // on the values the view holds.
        QString why;
        if (!inherit(*env.db, view, &why)) run.message(why, kInheritTitle, Dialogs::Icon::Stop);
    }
    // 9: after the inherited values.
    runStep(view, env, facts, kNewInherited);
    // Has to follow inherit() and step 9, or an inherited tick in one of these fields would
    // survive.
    for (const char* off : {"cdispfiado", "cmtoxantig", "cporcxanti", "ctasavaria", "cmantecuot"}) run.tick(s(off), false);
    run.force(s("ccongeprod"), s("N"));
    for (const char* open : {"cmantecuot", "nporceccss", "cutiliccss"}) run.unlock(s(open));
    // 10: the dependants of page 2, the agreement type.
    runStep(view, env, facts, kNewDependants);
    run.force(s("nporcsalar"), Decimal());
    run.unlock(s("nporcsalar"));
    // 11: the modality "Normal".
    runStep(view, env, facts, kNewModality);
    run.lock(s("cvalcrefec"));
    // 12.
    runStep(view, env, facts, kNewLast);
    run.lock(s("coperamaes"));
    if (env.has(s("comimoragl"))) run.unlock(s("comimoragl"));
    run.unlock(s("ccalcuotgl"));
    // An empty value clears the field, so nothing is carried over from the line shown before.
    if (env.has(s("dfechcargo"))) run.force(s("dfechcargo"), Value());
    if (env.has(s("ndiasntins"))) {
        run.force(s("ndiasntins"), qint64(0));
        run.unlock(s("ndiasntins"));
    }
}

OpenEffects openForModify(LineView& view, const LineRuleEnv& env) {
    // Three states: true or empty lock the days base, false opens it. The view must already hold
    // the line's code, since the query takes it from there. Without a database the answer is set
    // to false, so the field opens.
    std::optional<bool> loans;
    if (env.db) loans = lineHasLoansOrRequests(*env.db, view.text(s("ccodigolin")));
    else loans = false;
    OpenFacts facts{view, env, readAccountsPerLine(env), loans};
    LineRuleRun run(view, env, s("ccodigolin"), true);
    // 2: everything open but the approval account.
    view.lockAll(false);
    run.lock(s("cctaaprcxp"));
    run.unlock(s("ctipoconve"));
    // 3, 5: the table; the provider-collection account last.
    runStep(view, env, facts, kModify);
    // Step 5 holds ccuentprov and its button, which open on cvalidreca alone.
    runStep(view, env, facts, kModifyLast);
    OpenEffects out;
    // The same test as the table's rule for nddiasbase, so the tip and the lock agree. An empty
    // text is stored when the field is open, so the entry is present either way.
    const bool daysLocked = !loans || *loans;
    out.tips.insert(s("nddiasbase"), daysLocked ? kDaysBaseTip : QString());
    return out;
}

// Works out the locks of the named fields again from the view; browse mode is left as it is. The
// fields are opened first, and the rows that name them are then applied in table order, whatever
// their step. For nplazocast alone, its row locks it when caplicasti is clear and leaves
// nporcastig, in the same row, untouched.
void reopen(LineView& view, const LineRuleEnv& env, const QStringList& fields) {
    if (env.mode == LineMode::Browse) return;
    const bool isNew = env.mode == LineMode::New;
    OpenFacts facts{view, env, true, false};
    for (const QString& f : fields) view.setLocked(f, false);
    for (const OpenRow& row : openTable()) {
        const OpenRule& r = isNew ? row.fresh : row.modify;
        // Custom rules may write values, and SetIf sets no lock; applied with its value removed,
        // it would read an empty one.
        if (r.kind == Kind::Untouched || r.kind == Kind::Custom || r.kind == Kind::SetIf) continue;
        bool touches = false;
        for (const QString& f : fields) touches = touches || row.fields.contains(f);
        if (!touches) continue;
        // Only the lock: the values stay as the user left them.
        OpenRule lockOnly = r;
        // applyRule() forces a value only where one is present, so clearing it on this copy turns
        // an openIfElse() rule into a plain openIf().
        lockOnly.value.reset();
        applyRule(view, env, facts, row, lockOnly, fields);
    }
}

}  // namespace line
