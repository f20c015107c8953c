// The accounting parameters screen: the column set, the row shown in the controls, the
// stage locks of modify and the values of the save.
#include "cofparamet.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantsim.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
// Fallback for bindYear: a stored year that does not read as a whole number is shown as this one.
constexpr int kFirstYear = 2000;

// An unticked box is written as "N", not as an empty value, so a flag column holds one of the two
// letters after a save.
Value flag(bool on) { return on ? kYes : kNo; }
// The comparison is exact after trimming: " S " counts as on, while "s", "1" and an empty text
// count as off.
bool isYes(const Value& v) { return v.toString().trimmed() == kYes; }

// A date box's value as the column keeps it: the day at midnight, null when empty.
Value dateTimeOf(const txtfechas* box) {
    const QDate d = box->date();
    return d.isValid() ? Value(QDateTime(d, QTime(0, 0))) : Value();
}

// A list's chosen code, trimmed; empty when none is chosen.
QString codeOf(const cmbingrsql* list) { return list->value().toString().trimmed(); }

}  // namespace

// ---------------------------------------------------------------------------- column set

QStringList cofparamet::columnSet() const {
    // One list drives the whole screen: met_ejeciniciar hands it to m_grp, met_actuobjssql shows
    // its columns and met_actusentsql saves them. A column added here also needs a binding in
    // buildBindings; a binding whose column is not listed is never run.
    QStringList cols = {
        "cmascaraco", "cmascaramo", "cmascarapo", "cmonelocal", "cactivafec", "ciniperiod", "cfinperiod",
        "crangopyga", "ccuentapyg", "ccuentauti", "cmescierre", "cmespresup", "cmesconact", "coencabez1",
        "coencabez2", "coencabez3", "coencabez4", "codetalle1", "codetalle2", "codetalle3", "codetalle4",
        "cmodctacon", "ctipasient", "cmoddescta", "cmonerefer", "ciniperpre", "cfinperpre", "cciepremes",
        "cutiasifor", "ctipasigas", "dfecciegas", "dfechatran", "ctraprepro", "cblockpres", "cctaresliq",
        "cctaincobr", "ntipoperio", "cciemonext", "cordpartac", "ntiporeser", "ctipresumen", "dfechpreli",
        "cvalinclct", "cincsabres", "cusaconpar", "cnomdbparl", "cincdomres", "cactrlpres"};
    // The two groups exclude each other. Client 0104 never loads or saves ctipasietr and
    // cimportasi, and other clients never load or save the estimation columns, although the
    // bindings exist for both.
    if (fnc_eselcliente(QStringLiteral("0104"))) cols << "cctagasest" << "cctaestima" << "nporceesti";
    else cols << "ctipasietr" << "cimportasi";
    cols << "cincfonres";
    // From here on a column joins only when its switch is set, so the set must be built after
    // readSwitches, as met_ejeciniciar does.
    if (prp_lctadisexc) cols << "cctadisexc";
    if (prp_cincferres == kYes) cols << "cincferres";
    if (prp_caltercuen == kYes) cols << "caltercuen";
    if (prp_creformafi == kYes) cols << "nSalBaseRF";
    if (m_hasSalMiniLU) cols << "nSalMiniLU";
    if (prp_isrdifcam) cols << "cIsrDifCam";
    if (m_hasResLiqMul) cols << "cresliqmul";
    if (m_hasNoFechSup) cols << "cnofechsup";
    return cols;
}

// ---------------------------------------------------------------------------- bindings

void cofparamet::bind(const QString& column, std::function<void(const Value&)> show, std::function<Value()> save) {
    // Keys are lower-cased here and at each lookup, so "cIsrDifCam" and "cisrdifcam" meet. The
    // functions keep plain pointers to the controls, which must therefore live as long as the
    // bindings.
    m_bindings.insert(column.toLower(), Binding{std::move(show), std::move(save)});
}

void cofparamet::bindFlag(const QString& column, checkboxqx* box) {
    bind(column, [box](const Value& v) { box->setChecked(isYes(v)); }, [box] { return flag(box->isChecked()); });
}

// Trimming in both directions keeps padding of the stored text out of the box and out of the next
// save.
void cofparamet::bindText(const QString& column, txttexcarc* box) {
    bind(column, [box](const Value& v) { box->setValue(v.toString().trimmed()); },
         [box] { return Value(box->value().trimmed()); });
}

// No choice is saved as an empty text, not as null. Where that is not acceptable, met_validsalvar
// refuses the save, or the column has its own binding, as ctipasigas does.
void cofparamet::bindList(const QString& column, cmbingrsql* list) {
    bind(column, [list](const Value& v) { list->setValue(v.toString().trimmed()); },
         [list] { return Value(codeOf(list)); });
}

// A month list shows the position of the stored number and stores the chosen position
// as two digits.
void cofparamet::bindMonth(const QString& column, cmbingrsql* list) {
    bind(column,
         [list](const Value& v) {
             bool ok = false;
             const int n = v.toString().trimmed().toInt(&ok);
             // A stored "3" or "03" both select "03", and 13 is accepted as well. "0", "14" or
             // "abc" leave the list without a choice, which met_validsalvar then refuses.
             list->setValue(ok && n >= 1 && n <= 13 ? text::padLeft(QString::number(n), 2) : QString());
         },
         [list] { return Value(codeOf(list)); });
}

void cofparamet::bindAccount(AccountField* field) {
    bind(field->column,
         [this, field](const Value& v) {
             // The box must be filled first, because showAccountDescription reads the code from
             // the box and not from the loaded value.
             field->box->setValue(v.toString().trimmed());
             showAccountDescription(*field);
         },
         [field] { return Value(field->box->value().trimmed()); });
}

// Binds the columns of every client and switch setting; columnSet decides later which ones are
// used. The controls and m_accounts must exist before this runs, and it must run before
// met_ejeciniciar checks the set against the bindings.
void cofparamet::buildBindings() {
    bindText(QStringLiteral("cmascaraco"), txtcmascaraco);
    bindText(QStringLiteral("cmascaramo"), txtcmascaramo);
    bindText(QStringLiteral("cmascarapo"), txtcmascarapo);
    bindList(QStringLiteral("cmonelocal"), cmbcmonelocal);
    bindList(QStringLiteral("cmonerefer"), cmbcmonerefer);
    const std::pair<const char*, checkboxqx*> flags[] = {
        {"cactivafec", chkcactivafec}, {"cmodctacon", chkcmodctacon}, {"cmoddescta", chkcmoddescta},
        {"cciepremes", chkcciepremes}, {"cutiasifor", chkcutiasifor}, {"ctraprepro", chkctraprepro},
        {"cciemonext", chkcciemonext}, {"cordpartac", chkcordpartac}, {"cvalinclct", chkcvalinclct},
        {"cusaconpar", chkcusaconpar}, {"cactrlpres", chkcactrlpres}, {"cimportasi", chkcimportasi},
        {"cincfonres", chkcincfonres}, {"cincferres", chkcincferres}, {"caltercuen", chkcaltercuen},
        {"cIsrDifCam", chkcIsrDifCam}, {"cresliqmul", chkcresliqmul}, {"cnofechsup", chkcnofechsup},
    };
    for (const auto& [column, box] : flags) bindFlag(QString::fromLatin1(column), box);

    // Client 0444 keeps Saturdays and Sundays together in one box.
    for (auto [column, box] : {std::pair{"cincsabres", chkcincsabres}, std::pair{"cincdomres", chkcincdomres}}) {
        // A structured binding cannot be captured portably by a lambda before C++20, so the
        // pointer is copied into a plain variable that each pair of functions keeps for itself.
        checkboxqx* own = box;
        bind(QString::fromLatin1(column), [own](const Value& v) { own->setChecked(isYes(v)); },
             [this, own] {
                 // The client is tested when saving, not when binding. For 0444 both columns take
                 // the state of chkcincfonres; for other clients each column takes its own box.
                 return flag(fnc_eselcliente(QStringLiteral("0444")) ? chkcincfonres->isChecked() : own->isChecked());
             });
    }
    // The budget lock is stored inverted: ticked is "N".
    bind(QStringLiteral("cblockpres"), [this](const Value& v) { chkcblockpres->setChecked(v.toString().trimmed() == kNo); },
         [this] { return flag(!chkcblockpres->isChecked()); });

    auto bindYear = [this](const char* column, QSpinBox* spinner) {
        bind(QString::fromLatin1(column),
             [spinner](const Value& v) {
                 bool ok = false;
                 const int year = v.toString().trimmed().toInt(&ok);
                 // The spin box always holds a number within its range, so the save writes a year
                 // even when the stored text was empty or unreadable.
                 spinner->setValue(ok ? year : kFirstYear);
             },
             [spinner] { return Value(QString::number(spinner->value())); });
    };
    bindYear("ciniperiod", spnciniperiod);
    bindYear("cfinperiod", spncfinperiod);
    // The budget years follow the accounting years on every save.
    bind(QStringLiteral("ciniperpre"), [](const Value&) {}, [this] { return Value(QString::number(spnciniperiod->value())); });
    // Showing does nothing because the budget years have no control of their own. With 2024 in
    // spncfinperiod, the save writes "2024" to both cfinperiod and cfinperpre.
    bind(QStringLiteral("cfinperpre"), [](const Value&) {}, [this] { return Value(QString::number(spncfinperiod->value())); });
    bindMonth(QStringLiteral("cmescierre"), cmbcmescierre);
    bindMonth(QStringLiteral("cmesconact"), cmbcmesconact);
    bindMonth(QStringLiteral("cmespresup"), cmbcmespresup);

    // Not a plain bindList, because showing the code must also refresh the description beside it.
    bind(QStringLiteral("crangopyga"),
         [this](const Value& v) {
             const QString range = v.toString().trimmed();
             cmbcrangopyga->setValue(range);
             showRange(range);
         },
         [this] { return Value(codeOf(cmbcrangopyga)); });
    // The binding keeps the raw pointer to the field, so entries of m_accounts must not be removed
    // or replaced afterwards.
    for (const auto& f : m_accounts) bindAccount(f.get());
    bindList(QStringLiteral("ctipasient"), cmbctipasient);
    bindList(QStringLiteral("ctipresumen"), cmbctipresumen);
    bindList(QStringLiteral("ctipasietr"), cmbctipasietr);
    bindText(QStringLiteral("cnomdbparl"), txtcnomdbparl);
    // Arrays count from 0 and columns from 1: i = 0 ties coencabez1 to txtcoencabez[0], and i = 3
    // ties coencabez4 to txtcoencabez[3].
    for (int i = 0; i < 4; ++i) {
        bindText(QStringLiteral("coencabez%1").arg(i + 1), txtcoencabez[i]);
        bindText(QStringLiteral("codetalle%1").arg(i + 1), txtcodetalle[i]);
    }

    // Deferred expenses: the sub-module is in use when an entry type is stored; no type
    // and no date are stored as null.
    bind(QStringLiteral("ctipasigas"),
         [this](const Value& v) {
             // chkgastosdif has no column of its own. Its tick is derived from the stored type
             // here and is not saved; only the type and the closing date are.
             const QString type = v.toString().trimmed();
             cmbctipasigas->setValue(type);
             chkgastosdif->setChecked(!type.isEmpty());
         },
         [this] {
             const QString type = codeOf(cmbctipasigas);
             return type.isEmpty() ? Value() : Value(type);
         });
    // Showing takes only the day and dateTimeOf adds midnight again, so a stored time such as
    // 15:30 comes back as 00:00 after a save.
    auto bindDate = [this](const char* column, txtfechas* box) {
        bind(QString::fromLatin1(column), [box](const Value& v) { box->setDate(v.toDate()); },
             [box] { return dateTimeOf(box); });
    };
    bindDate("dfecciegas", txtdfecciegas);
    bindDate("dfechatran", txtdfechatran);
    bindDate("dfechpreli", txtdfechpreli);   // shown only; the save leaves it out

    auto bindOption = [this](const char* column, optiongroupqx* group) {
        bind(QString::fromLatin1(column), [group](const Value& v) { group->setValue(int(v.toInt())); },
             [group] { return Value(group->value()); });
    };
    bindOption("ntipoperio", optntipoperio);
    bindOption("ntiporeser", optntiporeser);

    // Rounding happens only on the way out: 1234.5678 in the box is saved as 1234.57, while the
    // box itself keeps what it held.
    auto bindAmount = [this](const char* column, txtdetalle* box) {
        bind(QString::fromLatin1(column), [box](const Value& v) { box->setValue(v.toDecimal()); },
             [box] { return Value(box->value().rounded(2)); });
    };
    bindAmount("nSalBaseRF", txtnSalBaseRF);
    bindAmount("nSalMiniLU", txtnSalMiniLU);
    bindAmount("nporceesti", txtnporceesti);
}

// ---------------------------------------------------------------------------- callbacks

void cofparamet::met_ejeciniciar() {
    // Must come first, since the switches decide which columns columnSet returns below.
    readSwitches();
    m_grp->prp_nombretabla = QStringLiteral("CoParametr");
    m_grp->prp_descritabla = QStringLiteral("Parámetros");
    m_grp->prp_generotabla = QStringLiteral("3");
    m_grp->prp_campostabla = columnSet();
    // Q_ASSERT_X works in debug builds only. In a release build a column without a binding is
    // passed over silently, both when showing and when saving.
    for (const QString& column : m_grp->prp_campostabla)
        Q_ASSERT_X(m_bindings.contains(column.toLower()), "cofparamet", "a column of the set without its control");
    m_grp->vpbc_filtrdatos = {};
    loadDeferredTypes();
}

void cofparamet::met_actuobjssql() {
    const Cursor& r = m_grp->row();
    // Without a row the controls keep their present contents; nothing is cleared.
    if (r.eof()) return;
    for (const QString& column : m_grp->prp_campostabla) {
        auto it = m_bindings.constFind(column.toLower());
        if (it != m_bindings.constEnd()) it->show(r.value(column));
    }
    // The estimation accounts run their check to show their descriptions.
    if (fnc_eselcliente(QStringLiteral("0104")))
        for (const char* column : {"cctagasest", "cctaestima"}) {
            // This runs after the loop above because checkAccount needs the boxes already filled.
            // Empty accounts are skipped.
            AccountField* f = account(QString::fromLatin1(column));
            if (!f->box->value().isEmpty()) checkAccount(*f);
        }
    // Remembers the salary as loaded, before any edit. The condition matches columnSet: without
    // the switch nSalBaseRF is not in the set and its box is not filled from the row.
    if (prp_creformafi == kYes) prp_salariobaseactual = txtnSalBaseRF->value();
}

void cofparamet::showRange(const QString& range) {
    if (range.isEmpty()) {
        txtdescrango->clear();
        return;
    }
    // No connection, a failed query and an unknown code all end in the same "no existe" text, so
    // that text alone does not prove that the range is missing.
    Connection* c = dbOrNull();
    Cursor found;
    if (c && c->exec(QStringLiteral("SELECT cdescripci FROM corangos WHERE ctiporango = ?"), {range}, &found)
        && !found.isEmpty())
        txtdescrango->setValue(found.value(QStringLiteral("cdescripci")).toString());
    else
        txtdescrango->setValue(QStringLiteral("Rango contable no existe"));
}

// Works from the code in the box, so callers set the box first. An empty code clears the
// description without a query; a failed lookup shows the same text as an unknown account.
void cofparamet::showAccountDescription(AccountField& field) {
    const QString code = field.box->value().trimmed();
    if (code.isEmpty()) {
        field.description->clear();
        return;
    }
    Connection* c = dbOrNull();
    Cursor found;
    if (c && c->exec(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {code}, &found)
        && !found.isEmpty())
        field.description->setValue(found.value(QStringLiteral("cdescripci")).toString());
    else
        field.description->setValue(QStringLiteral("Cuenta no existe en el catálogo contable"));
}

// Locks by control type through all tab pages, so a new control of these types is covered without
// being named. met_actuobjsmod mostly just switches controls on, so whatever it leaves out stays
// closed only because it was disabled here.
void cofparamet::met_desactvobjs() {
    for (QWidget* w : findChildren<checkboxqx*>()) w->setEnabled(false);
    for (QWidget* w : findChildren<optiongroupqx*>()) w->setEnabled(false);
    for (QWidget* w : findChildren<cmbingrsql*>()) w->setEnabled(false);
    for (QWidget* w : findChildren<txttexcarc*>()) w->setEnabled(false);
    for (QWidget* w : findChildren<txtdetalle*>()) w->setEnabled(false);
    for (QWidget* w : findChildren<txtfechas*>()) w->setEnabled(false);
    for (QWidget* w : findChildren<QSpinBox*>()) w->setEnabled(false);
    // The search buttons are not among the types above and are reached through their account
    // fields; other push buttons are left as they are.
    for (const auto& f : m_accounts) f->search->setEnabled(false);
}

// Any row at all in the chart: the masks, currencies, years and profit range are fixed.
// A failed read counts as a chart with accounts, so nothing opens that should not.
bool cofparamet::chartIsEmpty() {
    Connection* c = dbOrNull();
    Cursor any;
    // True only when the query ran and returned nothing. One row is enough to decide, hence the
    // LIMIT 1.
    return c && c->exec(QStringLiteral("SELECT ccuentacon FROM cocatalogo LIMIT 1"), {}, &any) && any.isEmpty();
}

// Any line not yet posted or in history: the three months are fixed.
bool cofparamet::noJournalLines() {
    Connection* c = dbOrNull();
    if (!c) return false;
    // Both tables must be read and found empty; the first row or the first failed read ends the
    // test with false. The table name is put in with arg because a query parameter cannot stand
    // for a table.
    for (const char* table : {"codesgnoapli", "codesghist"}) {
        Cursor any;
        if (!c->exec(QStringLiteral("SELECT cnumasient FROM %1 LIMIT 1").arg(QString::fromLatin1(table)), {}, &any)
            || !any.isEmpty())
            return false;
    }
    return true;
}

void cofparamet::met_actuobjsmod() {
    // The page is found by its object name, which must stay the same as in the form. Only check
    // boxes inside this page are opened; those on other pages are not touched.
    QWidget* general = pgfparametros->findChild<QWidget*>(QStringLiteral("pagGenerales"));
    for (checkboxqx* b : general->findChildren<checkboxqx*>()) b->setEnabled(true);
    optntiporeser->setEnabled(true);
    cmbctipresumen->setEnabled(true);
    // These dependent controls follow their tick by the same rule that deferredChanged and
    // parallelChanged apply while editing.
    cmbctipasigas->setEnabled(chkgastosdif->isChecked());
    txtdfecciegas->setEnabled(chkgastosdif->isChecked());
    txtcnomdbparl->setEnabled(chkcusaconpar->isChecked());
    txtdfechatran->setEnabled(true);
    // cctadisexc is opened even when prp_lctadisexc keeps its column out of the set, so account()
    // must know all five names in every setup.
    for (const char* column : {"ccuentauti", "ccuentapyg", "cctaresliq", "cctaincobr", "cctadisexc"}) {
        AccountField* f = account(QString::fromLatin1(column));
        f->box->setEnabled(true);
        f->search->setEnabled(true);
    }
    cmbctipasient->setEnabled(true);
    txtnSalBaseRF->setEnabled(true);
    for (int i = 0; i < 4; ++i) {
        txtcoencabez[i]->setEnabled(true);
        txtcodetalle[i]->setEnabled(true);
    }
    if (fnc_eselcliente(QStringLiteral("0104"))) {
        // The estimation accounts are chosen through their search only.
        account(QStringLiteral("cctagasest"))->search->setEnabled(true);
        account(QStringLiteral("cctaestima"))->search->setEnabled(true);
        txtnporceesti->setEnabled(true);
    }
    // The save writes the integration entry type and the non-deductible salary, so they
    // may be edited like the rest.
    cmbctipasietr->setEnabled(true);
    txtnSalMiniLU->setEnabled(true);

    // The chart is queried anew each time editing opens, so once the first account exists these
    // controls stay locked from the next edit on. The list type is spelled out because the
    // pointers are of different classes and no common type could be deduced.
    if (chartIsEmpty())
        for (QWidget* w : std::initializer_list<QWidget*>{txtcmascaraco, txtcmascaramo, txtcmascarapo, cmbcmonelocal,
                                                          cmbcmonerefer, spnciniperiod, spncfinperiod, cmbcrangopyga})
            w->setEnabled(true);
    if (noJournalLines())
        for (QWidget* w : std::initializer_list<QWidget*>{cmbcmescierre, cmbcmesconact, cmbcmespresup})
            w->setEnabled(true);
    // Set in both directions, unlike most controls here: lcierres locks the period type even if it
    // was open before.
    optntipoperio->setEnabled(!lcierres);

    // Taken again as editing opens, so the remembered salary is the one in the box before the user
    // changes it.
    if (prp_creformafi == kYes) prp_salariobaseactual = txtnSalBaseRF->value();
}

// Unticking empties both the type and the date, so their bindings save null. Ticking only opens
// them, and met_validsalvar then insists that both are filled.
void cofparamet::deferredChanged() {
    const bool used = chkgastosdif->isChecked();
    if (!used) {
        cmbctipasigas->setValue(Value());
        txtdfecciegas->clear();
    }
    cmbctipasigas->setEnabled(used);
    txtdfecciegas->setEnabled(used);
}

// Unticking clears the database name, which bindText then saves as an empty text. With the tick
// on, met_validsalvar requires a name.
void cofparamet::parallelChanged() {
    const bool used = chkcusaconpar->isChecked();
    if (!used) txtcnomdbparl->clear();
    txtcnomdbparl->setEnabled(used);
}

bool cofparamet::met_validsalvar() {
    // Returns false so that a check can report and leave in one statement. The first failed check
    // stops the validation, and the user sees one message at a time.
    auto refuse = [this](const QString& text, QWidget* control) {
        Dialogs::current().message(text, QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        // Climbs from the control until a parent is a page of pgfparametros. For a control in a
        // group box, indexOf gives -1 for the group and the page number one step higher. The page
        // is switched before the focus is set, because a control on a hidden page cannot take it.
        for (QWidget* page = control ? control->parentWidget() : nullptr; page; page = page->parentWidget()) {
            const int index = pgfparametros->indexOf(page);
            if (index >= 0) {
                setActivePage(pgfparametros, index);
                break;
            }
        }
        setFocusTo(control);
        return false;
    };
    // The type and the date are demanded only while the box is ticked; unticked, both may be empty
    // and are saved as null.
    if (chkgastosdif->isChecked() && codeOf(cmbctipasigas).isEmpty())
        return refuse(QStringLiteral("Debe ingresar el tipo de asiento para gastos diferidos"), cmbctipasigas);
    if (chkgastosdif->isChecked() && !txtdfecciegas->date().isValid())
        return refuse(QStringLiteral("Debe ingresar la fecha de cierre para gastos diferidos"), txtdfecciegas);
    if (chkcusaconpar->isChecked() && txtcnomdbparl->value().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe ingresar el nombre de la base de datos"), txtcnomdbparl);
    // Every reader expects a currency code and a two-digit month: a list left without a
    // choice would store an empty one.
    const std::pair<cmbingrsql*, const char*> required[] = {
        {cmbcmonelocal, "Debe seleccionar la moneda local por defecto"},
        {cmbcmonerefer, "Debe seleccionar la moneda para referencia internacional"},
        {cmbcmescierre, "Debe seleccionar el mes de cierre fiscal"},
        {cmbcmesconact, "Debe seleccionar el mes contable actual"},
        {cmbcmespresup, "Debe seleccionar el mes actual de presupuesto"},
    };
    for (const auto& [list, message] : required)
        if (codeOf(list).isEmpty()) return refuse(QString::fromUtf8(message), list);
    return true;
}

// Gathers column and value pairs by running each binding's save function, so the values are those
// in the controls at this moment. Columns are written with the spelling of the set; the lower-case
// key serves only for the lookup.
bool cofparamet::met_actusentsql(SaveStatement& s, MaintenanceAction) {
    const bool client0035 = fnc_eselcliente(QStringLiteral("0035"));
    for (const QString& column : m_grp->prp_campostabla) {
        const QString key = column.toLower();
        if (key == QLatin1String("dfechpreli")) continue;                  // written by posting only
        // The column is loaded and shown for every client but 0104, yet only client 0035 writes it
        // back; for the others the stored value stays untouched.
        if (key == QLatin1String("cimportasi") && !client0035) continue;
        auto it = m_bindings.constFind(key);
        if (it != m_bindings.constEnd()) s.vpbc_updattabla.emplace_back(column, it->save());
    }
    s.vpbc_conditabla.clear();   // the one row
    return true;
}

// The outcome of the log write is handed straight back as the result of this step.
bool cofparamet::met_procpossalv(MaintenanceAction) { return writeBaseSalaryLog(); }

void cofparamet::met_ejepostsalv() {
    const int kind = optntipoperio->value();
    // Only these two kinds are copied into the global state for the running program; with any
    // other choice the global keeps its previous value although the column was saved.
    if (kind == Mensual || kind == DefinidoPorUsuario) globalsForUpdate().velnor.ntipoperio = kind;
}
