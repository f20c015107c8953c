/*
 * Builds the counter and option grid for one bank account and carries its edits through to the
 * update. Two tables, kNumbers and kFlags, drive the column list, the unlocking and the save, so a
 * column must stand both in its table and in the grid. When an edit starts, m_guard remembers the
 * account's numbers. At the save, met_validsalvar looks for gaps, met_actusentsql gathers the
 * changed numbers with the options, and met_procpresalv checks that the stored numbers still match
 * what was shown.
 */
#include "bafpconban.h"

#include "BankLookups.h"
#include "CounterMatrix.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QVBoxLayout>

namespace {

// The ten numbers in the order the save check names them, with their labels.
const struct {
    // The leading space in the labels is part of the text handed to refuseMissing. Table order
    // decides which label the user sees when several numbers are zero.
    const char* column;
    const char* label;
} kNumbers[] = {
    {"nconseccks", " Consecutivo Cheques"},   {"nconsecdep", " Consecutivo Depositos"},
    {"nconsecncd", " Consec. Nota Crédito"},  {"nconsecndb", " Consec. Nota Débito"},
    {"nconseorde", " Consec. Orden"},         {"nconsancks", " Anulación Cheque"},
    {"nconsandep", " Anulación Depósito"},    {"nconsanncd", " Anulación Nota Crédito"},
    {"nconsanndb", " Anulación Nota Débito"}, {"nconsanord", " Anulación Orden"},
};
// A subset of kFlags: met_actuobjsmod skips these three when it opens the options. A name here
// that is absent from kFlags would have no effect.
const char* const kVoucherFlags[] = {"cemicomdep", "cemicomncr", "cemicomndb"};
const char* const kFlags[] = {"cemicomdep", "cemicomncr", "cemicomndb", "cmodcondep", "cmodconncr", "cmodconndb",
                              "cincfeccks", "cincfecdep", "cincfecncr", "cincfecndb", "cincfecord", "cmodfeccks",
                              "cmodfecdep", "cmodfecncr", "cmodfecndb", "cmodfecord"};

using banks::matrixHeading;
// The first heading of the second line of headings.
Field nextRow(Field h) {
    // Headings normally continue the current grid row. Clearing sameRow starts a new one, which is
    // how "Comprob." opens the second heading line under column pair 2.
    h.sameRow = false;
    return h;
}
// Captions go through fromUtf8 because they hold accented letters, which fromLatin1 would garble;
// names and columns are plain ASCII. The mask allows 16 digits, and pair picks the grid column the
// box sits in.
Field number(const char* name, const char* caption, const char* column, int pair) {
    return banks::matrixCell(Field{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Amount, 10,
                                   QStringLiteral("9999999999999999"), QString::fromLatin1(column)},
                             pair);
}
Field flag(const char* name, const char* column, int pair, const char* tip) {
    // The caption is empty because the row's first cell and the column heading already label the
    // box; the tip spells out the combination.
    Field c = banks::matrixCell(Field{QString::fromLatin1(name), {}, FieldKind::Check, 0, {}, QString::fromLatin1(column)},
                                pair);
    c.tip = QString::fromUtf8(tip);
    return c;
}

}  // namespace

bafpconban::bafpconban(QWidget* parent)
    : AccountSubsetScreen(QStringLiteral("bafpconban"), QStringLiteral("Consecutivos y Opciones de Cuentas Bancarias"),
                          QStringLiteral("Buscar las Cuentas bancarias"), 50, parent) {
    auto* grid = new QWidget(body());
    bodyLayout()->addWidget(grid);
    m_form.add(new FieldPanel(grid, {
        matrixHeading("lbtconsec", "Consec.", 0), matrixHeading("lbtanula", "Anulación", 1), matrixHeading("lbtemitir", "Emitir ", 2),
        matrixHeading("lbtmodificar", "Modificar", 3), matrixHeading("lbtmodfecha", "Modif. Fecha", 4),
        matrixHeading("lbtactfecha", "Actua. Fecha", 5),
        nextRow(matrixHeading("lbtcomprob", "Comprob.", 2)), matrixHeading("lbtconsec2", "Consec.", 3), matrixHeading("lbtalincluir", "al Incluir", 4),
        matrixHeading("lbtalmodif", "al Modificar", 5),
        number("txtcheques", "Cheques:", "nconseccks", 0), number("txtanulck", "", "nconsancks", 1),
        flag("chkincck", "cincfeccks", 4, "Modifica Fecha al Incluir Cheque"),
        flag("chkmodfck", "cmodfeccks", 5, "Modifica Fecha al Modificar Cheque"),
        number("txtdepositos", "Depósitos:", "nconsecdep", 0), number("txtanuldep", "", "nconsandep", 1),
        flag("chkemidep", "cemicomdep", 2, "Emite Comprobante de Depósitos"),
        flag("chkmoddep", "cmodcondep", 3, "Modifica Consecutivo de Depósito"),
        flag("chkincdep", "cincfecdep", 4, "Modifica Fecha al Incluir Depósito"),
        flag("chkmodfdep", "cmodfecdep", 5, "Modifica Fecha al Modificar Depósito"),
        number("txtncre", "Nota Crédito:", "nconsecncd", 0), number("txtanulncd", "", "nconsanncd", 1),
        flag("chkemincd", "cemicomncr", 2, "Emite Comprobante de Nota Crédito"),
        flag("chkmodncd", "cmodconncr", 3, "Modifica Consecutivo de Nota Crédito"),
        flag("chkincncd", "cincfecncr", 4, "Modifica Fecha al Incluir Nota Crédito"),
        flag("chkmodfncd", "cmodfecncr", 5, "Modifica Fecha al Modificar Nota Crédito"),
        number("txtndeb", "Transferencias:", "nconsecndb", 0), number("txtanulndb", "", "nconsanndb", 1),
        flag("chkemindb", "cemicomndb", 2, "Emite Comprobante de Nota Débito"),
        flag("chkmodndb", "cmodconndb", 3, "Modifica Consecutivo de Nota de Débito"),
        flag("chkincndb", "cincfecndb", 4, "Modifica Fecha al Incluir Nota Débito"),
        flag("chkmodfndb", "cmodfecndb", 5, "Modifica Fecha al Modificar Nota Débito"),
        number("txtorden", "Solicitudes:", "nconseorde", 0), number("txtanulorden", "", "nconsanord", 1),
        flag("chkincord", "cincfecord", 4, "Modifica Fecha al Incluir Orden"),
        flag("chkmodford", "cmodfecord", 5, "Modifica Fecha al Modificar Orden"),
    }));
    finish();
    // The guard watches exactly the ten counters. Options are left out, so a change made to them
    // elsewhere is not detected and the save writes the values on screen.
    QStringList guarded;
    for (const auto& n : kNumbers) guarded << QString::fromLatin1(n.column);
    m_guard.setColumns(guarded);
}

// The identity columns come first, then both tables. A column left out here would not be in the
// list the base class asks for, though the grid has a box for it.
QStringList bafpconban::columns() const {
    QStringList c{QStringLiteral("ccodibanca"), QStringLiteral("cctabancar"), QStringLiteral("ccodmoneda"),
                  QStringLiteral("cbenefbanc")};
    for (const auto& n : kNumbers) c << QString::fromLatin1(n.column);
    for (const char* f : kFlags) c << QString::fromLatin1(f);
    return c;
}

void bafpconban::met_actuobjsmod() {
    // The numbers and the options a document follows open, whatever "Modificar
    // consecutivos" says: this screen is where they are set apart.
    for (const auto& n : kNumbers)
        if (const Field* f = m_form.panels().back()->fieldOfColumn(QString::fromLatin1(n.column)))
            m_form.setFieldEnabled(f->name, true);
    QStringList vouchers;
    for (const char* column : kVoucherFlags) vouchers << QString::fromLatin1(column);
    for (const char* column : kFlags) {
        if (vouchers.contains(QString::fromLatin1(column))) continue;   // shown and written back as they are
        if (const Field* f = m_form.panels().back()->fieldOfColumn(QString::fromLatin1(column))) m_form.setFieldEnabled(f->name, true);
    }
    // Taken once the account is on screen and before the user can type, since this is the state
    // that changed() later compares the boxes with.
    m_guard.remember(grp()->row(), [this](const QString& c) { return m_form.value(c); });
    setFocusTo(m_form.widget(QStringLiteral("txtncre")));
}

// Identity fields are tested before the numbers and the first gap wins. With an empty beneficiary
// and nconsecdep at 0, the message names the beneficiary only. Zero counts as missing, so each
// counter must hold a number. Focus goes to txtncre whichever field was missing.
bool bafpconban::met_validsalvar() {
    const struct { const char* column; const char* label; } identityFields[] = {
        {"ccodibanca", " Codigo de Banco"}, {"cctabancar", " Cuenta Bancaria"},
        {"ccodmoneda", " Codigo de la Moneda"}, {"cbenefbanc", " Nombre del Beneficiario"}};
    QString missing;
    for (const auto& f : identityFields)
        if (m_form.value(QString::fromLatin1(f.column)).toString().trimmed().isEmpty()) {
            missing = QString::fromUtf8(f.label);
            break;
        }
    if (missing.isEmpty())
        for (const auto& n : kNumbers)
            if (m_form.value(QString::fromLatin1(n.column)).toInt() == 0) {
                missing = QString::fromUtf8(n.label);
                break;
            }
    if (missing.isEmpty()) return true;
    refuseMissing(missing);
    setFocusTo(m_form.widget(QStringLiteral("txtncre")));
    return false;
}

bool bafpconban::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // Only an update of an existing account is prepared; for another action the statement is left
    // untouched.
    if (a != MaintenanceAction::Update) return false;
    s.vpbc_updattabla = identity();
    // The identity is assigned first because the assignment replaces the whole list; the changes
    // are appended after it. If only nconseccks went from 120 to 125, it is the one counter added,
    // while all sixteen options follow regardless.
    for (auto& change : m_guard.changed([this](const QString& c) { return m_form.value(c); })) s.vpbc_updattabla.push_back(change);
    for (const char* column : kFlags) s.vpbc_updattabla.emplace_back(QString::fromLatin1(column), m_form.value(QString::fromLatin1(column)));
    return true;
}

bool bafpconban::met_procpresalv(SaveStatement& s, MaintenanceAction) {
    return banks::accountStillAsShown(m_guard, s,
                                      QStringLiteral("La cuenta no se guardó: mientras se modificaba, un documento bancario u "
                                                     "otro proceso tomó alguno de los consecutivos que usted modificó. Cancele "
                                                     "y vuelva a modificar la cuenta."),
                                      &prp_cmensajein);
}
