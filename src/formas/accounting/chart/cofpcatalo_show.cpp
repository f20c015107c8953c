// The chart of accounts screen: showing a row, and the rules of its controls.
#include "cofpcatalo.h"

#include "ChartMaintenanceGroup.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "core/Text.h"
#include "services/AccountCode.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QPushButton>
#include <QStyle>

namespace {

// Flags of the chart are stored as the letter S for yes. yesNo trims before it compares, so a
// padded "S  " counts as yes, while a null, a blank or a small "s" reads as no.
const QString kYes = QStringLiteral("S");

int yesNo(const Value& v) { return v.toString().trimmed() == kYes ? cofpcatalo::Si : cofpcatalo::No; }

// A negative balance is shown on a red background.
void markNegative(txtdetalle* box, bool negative) {
    // The normal colour is taken from the style's standard palette and not from the box, because
    // the box may still be red from the row shown before. Its own palette would then keep the red
    // on a positive balance.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, negative ? QColor(Qt::red) : box->style()->standardPalette().color(QPalette::Base));
    box->setPalette(p);
}

}  // namespace

// Merges what was typed with the entry mask to give a code in its stored form, without trailing
// blanks. With the mask "9-9-99" and "1-2" typed, provided isCode accepts it, the loop builds
// "1-2-" and two blanks, and rtrim leaves "1-2-". Text that isCode rejects gives an empty string,
// so callers must treat empty as no usable code.
QString cofpcatalo::codeIn(const txttexcarc* box) const {
    const QString typed = box->value();
    if (!accountcode::isCode(typed)) return {};
    const QString mask = box->entryMask();
    // Without a mask there is nothing to merge, and text longer than the mask would lose its tail
    // in the loop, which runs over the mask's length. Both cases return the typed text, trimmed on
    // the right.
    if (mask.isEmpty() || typed.size() > mask.size()) return text::rtrim(typed);
    QString out;
    out.reserve(mask.size());
    // A 9 in the mask takes the character typed at that place, or a blank past the end of the
    // text. Other places take the mask's own character, whatever was typed there.
    for (qsizetype i = 0; i < mask.size(); ++i)
        out += mask[i] == u'9' ? (i < typed.size() ? typed[i] : QChar(u' ')) : mask[i];
    return text::rtrim(out);
}

// Reads the group's current row and not TxtCuenta, so the result stays the stored code while the
// user edits the box.
QString cofpcatalo::shownCode() const { return text::rtrim(m_grp->row().value(QStringLiteral("ccuentacon")).toString()); }

// ---------------------------------------------------------------------------- a row

void cofpcatalo::met_ejeciniciar() {
    m_grp->propnombretabla = QStringLiteral("cocatalogo");
    m_grp->propdescritabla = QStringLiteral("Cuenta Contable");
    m_grp->propgenerotabla = QStringLiteral("F");
    m_grp->prop_ordentabla = {QStringLiteral("ccuentacon")};
    QStringList columns = {QStringLiteral("ccuentacon"), QStringLiteral("cdescripci"), QStringLiteral("cdescringl"),
                           QStringLiteral("nmtodebito"), QStringLiteral("nmtocredit"), QStringLiteral("ndebmesant"),
                           QStringLiteral("cctaactiva"), QStringLiteral("ncremesant"), QStringLiteral("cpresupue"),
                           QStringLiteral("cauxiliarc"), QStringLiteral("nnivelcont"), QStringLiteral("crangocont"),
                           QStringLiteral("crevaluaco"), QStringLiteral("ccodmoneda"), QStringLiteral("ccodsucurs"),
                           QStringLiteral("chistorica"), QStringLiteral("cutidispor"), QStringLiteral("cctaconref"),
                           QStringLiteral("ccentrocos")};
    // The two optional columns are asked for only when their property is on. met_actuobjssql reads
    // them under the same two tests, so a change to one place must be made in the other too.
    if (prp_aplicaconctrib) columns << QStringLiteral("cparcalren");
    if (prp_nporcaplic) columns << QStringLiteral("nporcaplic");
    m_grp->propcampostabla = columns;
    m_grp->vpbc_filtrdatos = {};
}

void cofpcatalo::met_inibarmante() {
    m_grp->vpbc_filtrdatos = {};
    m_showAfterDelete.clear();
    m_parentOfDeleted.clear();
}

void cofpcatalo::met_actuobjssql() {
    const Cursor& r = m_grp->row();
    if (r.eof()) {
        showEmpty();
        return;
    }
    auto text = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString().trimmed(); };
    const QString range = text("crangocont");
    // Selecting the range this way leaves TxtCuenta and chkDistPorc alone, unlike
    // rangePickedByUser, which clears the code.
    setRangeByScreen(range);
    TxtCuenta->setValue(shownCode());
    TxtNivelConta->setValue(Decimal(int(r.value(QStringLiteral("nnivelcont")).toInt())));
    TxtDetaCuenta->setValue(text::rtrim(r.value(QStringLiteral("cdescripci")).toString()));
    TxtDetalling->setValue(text::rtrim(r.value(QStringLiteral("cdescringl")).toString()));
    Monedas->setValue(text("ccodmoneda"));
    OptAuxiliar->setValue(yesNo(r.value(QStringLiteral("cauxiliarc"))));
    optCuentaActiva->setValue(yesNo(r.value(QStringLiteral("cctaactiva"))));
    OptPresupues->setValue(yesNo(r.value(QStringLiteral("cpresupue"))));
    OptCtroCosto->setValue(yesNo(r.value(QStringLiteral("ccentrocos"))));
    // A blank or non-numeric text converts to 0. Numbers outside Dolares to NoRevalua also become
    // 0, the value showEmpty uses for an unanswered group.
    const int revaluation = text("crevaluaco").toInt();
    OptRevaluaciones->setValue(revaluation >= Dolares && revaluation <= NoRevalua ? revaluation : 0);
    chkHistorica->setChecked(text("chistorica") == kYes);
    chkDistPorc->setChecked(text("cutidispor") == kYes);
    Txtcctaconref->setValue(text::rtrim(r.value(QStringLiteral("cctaconref")).toString()));
    if (prp_aplicaconctrib) OptConcilTrib->setValue(yesNo(r.value(QStringLiteral("cparcalren"))));
    if (prp_nporcaplic) txtnporcaplic->setValue(r.value(QStringLiteral("nporcaplic")).toDecimal());
    // Must follow the setting of OptConcilTrib, whose value decides whether the percentage is
    // seen.
    updatePercentageVisibility();

    const Decimal ndebmesant = r.value(QStringLiteral("ndebmesant")).toDecimal();
    const Decimal ncremesant = r.value(QStringLiteral("ncremesant")).toDecimal();
    const Decimal nmtodebito = r.value(QStringLiteral("nmtodebito")).toDecimal();
    const Decimal nmtocredit = r.value(QStringLiteral("nmtocredit")).toDecimal();
    showBalances(range, ndebmesant, ncremesant, nmtodebito, nmtocredit);
    loadAnnexes(shownCode());

    // The audit's new value: the level right-aligned in ten characters, the code and
    // both descriptions.
    globalsForUpdate().vpbcvaloac = QStringLiteral("%1").arg(r.value(QStringLiteral("nnivelcont")).toInt(), 10)
                                    + u' ' + shownCode() + u' ' + TxtDetaCuenta->value() + u' '
                                    + TxtDetalling->value();
}

// Goes through the same controls as met_actuobjssql with neutral values, so nothing of the former
// row stays on screen. A control added to one of the two methods belongs in the other as well.
void cofpcatalo::showEmpty() {
    setRangeByScreen(QString());
    for (txttexcarc* t : {TxtCuenta, TxtDetaCuenta, TxtDetalling, Txtcctaconref}) t->clear();
    TxtNivelConta->clear();
    Monedas->setValue(Value());
    // OptConcilTrib here and txtnporcaplic below are reset without testing the tax properties, so
    // both controls have to exist even when their columns are not in use.
    for (optiongroupqx* g : {OptAuxiliar, optCuentaActiva, OptPresupues, OptCtroCosto, OptConcilTrib, OptRevaluaciones})
        g->setValue(0);
    chkHistorica->setChecked(false);
    chkDistPorc->setChecked(false);
    txtnporcaplic->clear();
    updatePercentageVisibility();
    showBalances(QString(), Decimal(), Decimal(), Decimal(), Decimal());
    loadAnnexes(QString());
}

void cofpcatalo::showBalances(const QString& range, const Decimal& ndebmesant, const Decimal& ncremesant,
                              const Decimal& nmtodebito, const Decimal& nmtocredit) {
    const accountcode::Balances b = accountcode::balances(range, ndebmesant, ncremesant, nmtodebito, nmtocredit);
    // The order of this array is the order of m_figures: previous, month and total, each as
    // debits, credits and balance. Swapping entries would put amounts in the wrong boxes without
    // any error.
    const Decimal values[9] = {b.previousDebits, b.previousCredits, b.previousBalance,
                               b.monthDebits,    b.monthCredits,    b.monthBalance,
                               b.totalDebits,    b.totalCredits,    b.currentBalance};
    for (int i = 0; i < 9; ++i) {
        m_figures[i]->setValue(values[i]);
        // Indexes 2, 5 and 8 are the three balances. The debit and credit boxes keep their normal
        // colour.
        if (i % 3 == 2) markNegative(m_figures[i], values[i].isNegative());
    }
}

void cofpcatalo::loadAnnexes(const QString& code) {
    // The annexes of accounts are kept under kind "1"; an annex code without its
    // description row still shows.
    Cursor& annexes = session().cursor(QStringLiteral("curanexos"));
    // The shared cursor is emptied first but keeps its two columns, so an empty code, no
    // connection or a failed read leaves an empty list and not the annexes of the previous
    // account.
    annexes.reset({QStringLiteral("ccodianexo"), QStringLiteral("cdescripci")});
    if (!code.isEmpty()) {
        if (Connection* c = dbOrNull()) {
            // The query fills a local cursor, which replaces the shared one only when the read
            // succeeded and has the two expected columns.
            Cursor read;
            if (c->execTolerant(QStringLiteral("SELECT a.ccodianexo, COALESCE(n.cdescripci, '') AS cdescripci"
                                               " FROM coanexocue a LEFT JOIN coanexocon n"
                                               " ON n.ccodianexo = a.ccodianexo AND n.ctipoanexo = ?"
                                               " WHERE a.ccuentacon = ? ORDER BY a.ccodianexo"),
                                {QStringLiteral("1"), code}, &read)
                && read.columnCount() == 2)
                annexes = std::move(read);
        }
    }
    // Runs on all paths, since the cursor behind the grid was at least emptied.
    grdAnexos->refresh();
}

// ---------------------------------------------------------------------------- ranges

void cofpcatalo::setRangeByScreen(const QString& range) {
    // A range that is not in the list, or an empty one, leaves no row selected. Otherwise the
    // previous range would stay chosen and updateCodeTip would show its limits.
    if (!Rangos->setValue(range)) Rangos->setCurrentIndex(-1);
    updateCodeTip();
}

void cofpcatalo::updateCodeTip() {
    if (Rangos->value().isNull()) {
        TxtCuenta->setToolTip(QString());
        return;
    }
    TxtCuenta->setToolTip(QStringLiteral("Cuenta entre: ")
                          + Rangos->columnValue(QStringLiteral("cctainicia")).toString().trimmed()
                          + QStringLiteral(" y ") + Rangos->columnValue(QStringLiteral("cctafinal")).toString().trimmed());
}

// Only the first letter counts, in either case: "h3" and "D1" are memo ranges, "A1" and an empty
// choice are not.
bool cofpcatalo::isMemoRange() const {
    const QString range = Rangos->value().toString().trimmed().toUpper();
    return range.startsWith(u'H') || range.startsWith(u'D');
}

// A code entered under the former range is dropped together with the remembered m_checkedCode, so
// neither carries over to the range just picked.
void cofpcatalo::rangePickedByUser() {
    TxtCuenta->clear();
    m_checkedCode.clear();
    updateCodeTip();
    chkDistPorc->setEnabled(isMemoRange());
    // Disabling alone would leave the tick in place, so the box is also unticked outside memo
    // ranges.
    if (!isMemoRange()) chkDistPorc->setChecked(false);
}

// ---------------------------------------------------------------------------- tax reconciliation

bool cofpcatalo::percentageLocked() const { return prp_bloqueoporcentaje && OptCtroCosto->value() == Si; }

void cofpcatalo::updatePercentageVisibility() {
    const bool shown = prp_aplicaconctrib && prp_nporcaplic && OptConcilTrib->value() == Si;
    lbtnporcaplic->setVisible(shown);
    txtnporcaplic->setVisible(shown);
}

// Visibility is refreshed for a yes and for a no, while the rest applies only to a yes with
// percentages in use. A percentage of zero then becomes 100, and one already entered, such as 35,
// is kept.
void cofpcatalo::taxOptionPicked() {
    updatePercentageVisibility();
    if (!prp_nporcaplic || OptConcilTrib->value() != Si) return;
    if (txtnporcaplic->value().isZero()) txtnporcaplic->setValue(Decimal(100));
    // The box is closed when prp_bloqueoporcentaje is on and the cost centre option is yes, even
    // though it has just received its value.
    txtnporcaplic->setEnabled(!percentageLocked());
}

// Zero and negative percentages are refused, each with its own text: 0.01 passes, 0 and -5 do not.
bool cofpcatalo::validPorcentaje() {
    const Decimal p = txtnporcaplic->value();
    if (!p.isNegative() && !p.isZero()) return true;
    Dialogs::current().message(p.isNegative() ? QStringLiteral("Solo se permite porcentajes positivos")
                                              : QStringLiteral("Solo se permite porcentajes mayores a cero (0.00) "),
                               QStringLiteral("Mensaje de validación"), Dialogs::Icon::Stop);
    return false;
}

// ---------------------------------------------------------------------------- locking

void cofpcatalo::lockAll() {
    // The element type is spelled out because the controls are of different classes, and a plain
    // braced list of them would not deduce a common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{Rangos, TxtCuenta, TxtDetaCuenta, TxtDetalling, Monedas,
                                                      optCuentaActiva, OptPresupues, OptCtroCosto, OptConcilTrib,
                                                      chkHistorica, chkDistPorc, Txtcctaconref, cmdbusca2,
                                                      txtnporcaplic})
        w->setEnabled(false);
}

// Returns the screen to viewing: the controls are locked, the hint about the range's limits goes
// away and the modify flag is dropped.
void cofpcatalo::met_desactvobjs() {
    lockAll();
    TxtCuenta->setToolTip(QString());
    vpbb_modificar = false;
}
