/*
 * Runs a maintenance screen whose rows belong to one chosen credit line. A known code typed, a
 * line picked from the list or a row accepted in the search ends in showLine, which fills the two
 * line controls, enables the buttons, sets the group's filter and loads a row. The filter takes
 * the line from the code box, so the box must be filled first. At save, met_procpresalv claims the
 * line, numbers a new row and tests its range. A derived screen supplies the typed range and
 * consecutive, and calls build() before the controls are used.
 */
#include "LineRangeScreen.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "core/Text.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QVBoxLayout>

namespace {

const QString kLineBox = QStringLiteral("txtccodigolin");
const QString kLineList = QStringLiteral("cmbccodigolin");
const QString kLine = QStringLiteral("ccodigolin");
const QString kSystemTitle = QStringLiteral("Mensaje del Sistema");

// Search is not in this list because statbotonera treats it apart, under searchKeepsState.
constexpr int kBrowseButtons[] = {MaintenanceGroup::First, MaintenanceGroup::Previous, MaintenanceGroup::Next,
                                  MaintenanceGroup::Last,  MaintenanceGroup::New,      MaintenanceGroup::Modify,
                                  MaintenanceGroup::Delete, MaintenanceGroup::Print};

}  // namespace

// The control pointers stay null until the derived constructor has called build().
LineRangeScreen::LineRangeScreen(Settings settings, QWidget* parent) : frmsimplenor(parent), m_settings(std::move(settings)) {}

void LineRangeScreen::build(const std::vector<std::vector<Field>>& frames) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);

    auto* lineFrame = new shacuadro3(this);
    lineFrame->setObjectName(QStringLiteral("fraLinea"));
    Field list{kLineList, m_settings.listCaption, FieldKind::Combo, 40};
    list.sameRow = true;
    // The panel must be in the form before get() can find its two controls by name.
    m_form.add(new FieldPanel(lineFrame, {{kLineBox, QStringLiteral("Línea de Crédito"), FieldKind::Text, 10}, list}));
    m_lineBox = m_form.get<txttexcarc>(kLineBox);
    m_lineList = m_form.get<cmbingrsql>(kLineList);
    m_lineList->setColumnWidths({260, 90});
    layout->addWidget(lineFrame);

    // Frames are numbered from 1 in the order given: fraDatos1, fraDatos2 and so on.
    int n = 0;
    for (const auto& fields : frames) {
        auto* frame = new shacuadro3(this);
        frame->setObjectName(QStringLiteral("fraDatos%1").arg(++n));
        m_form.add(new FieldPanel(frame, fields));
        layout->addWidget(frame);
    }
    layout->addStretch(1);

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    layout->addWidget(m_grp);
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));

    m_lineBox->setValid([this] { return leaveLineBox(); });
    connect(m_lineList, &cmbingrsql::userChanged, this, [this] { listChosen(); });
}

// ---------------------------------------------------------------------------- opening

bool LineRangeScreen::load() {
    Cursor& lines = session().cursor(m_settings.linesCursor);
    const bool read = sqlejec(nullptr,
                              QStringLiteral("SELECT %1 FROM crcodlinea ORDER BY cdetalleli, ccodigolin")
                                  .arg(m_settings.lineColumns.join(QStringLiteral(", "))),
                              {}, &lines)
                      == 1;
    // After a failed read the cursor is reset with its column names, so the list can still be
    // bound to them. If the screen opens all the same, chooseLine has no rows to match and refuses
    // any code.
    if (!read) {
        lines.reset(m_settings.lineColumns);
        if (!linesUnreadable()) return false;
    }
    m_lineList->setRowSource(lines, {QStringLiteral("cdetalleli"), kLine}, kLine);
    return true;
}

bool LineRangeScreen::init() {
    setLineOpen(true);
    // This may switch Search off, so searchWhileNoLine has to follow it to switch Search on again
    // when the group holds a row.
    statbotonera(QStringLiteral("D"));
    searchWhileNoLine();
    return true;
}

void LineRangeScreen::searchWhileNoLine() {
    // With no line chosen the search is what finds one, while there is a row to find.
    if (!m_settings.searchKeepsState) m_grp->setButtonEnabled(MaintenanceGroup::Search, !m_grp->row().isEmpty());
}

void LineRangeScreen::met_ejeciniciar() {
    m_grp->propnombretabla = m_settings.table.table;
    m_grp->propcampostabla = m_settings.columns;
    // The key values that onSearch hands to showLine follow this order: line, then consecutive.
    m_grp->prop_ordentabla = {kLine, m_settings.table.consecutive};
    m_grp->propdescritabla = m_settings.description;
    m_grp->propgenerotabla = m_settings.gender;
    m_grp->vpbc_filtrdatos = {};
}

void LineRangeScreen::met_inibarmante() {
    const QString l = line();
    // The code travels as a bound value, and a blank box gives an empty filter instead of a
    // comparison with a blank code.
    m_grp->vpbc_filtrdatos = l.isEmpty() ? SqlFilter{} : SqlFilter{QStringLiteral("ccodigolin = ?"), {l}};
}

// ---------------------------------------------------------------------------- the line

QString LineRangeScreen::line() const { return m_lineBox->value().trimmed(); }

// Searches the rows read by load(), so later changes to the line are not seen here. A code not
// among them gives a default Value.
Value LineRangeScreen::lineValue(const QString& column) const {
    const Cursor& lines = m_lineList->rowSource();
    const QString l = line();
    for (int r = 0; r < lines.rowCount(); ++r)
        if (lines.value(r, kLine).toString().trimmed() == l) return lines.value(r, column);
    return {};
}

bool LineRangeScreen::lineFlag(const QString& column) const {
    return lineValue(column).toString().trimmed() == QLatin1String("S");
}

void LineRangeScreen::statbotonera(const QString& state) {
    const bool on = state == QLatin1String("A");
    for (int b : kBrowseButtons) m_grp->setButtonEnabled(b, on);
    // With searchKeepsState, "D" turns off the eight browse buttons and leaves Search as it was;
    // "A" turns on all nine.
    if (on || !m_settings.searchKeepsState) m_grp->setButtonEnabled(MaintenanceGroup::Search, on);
}

void LineRangeScreen::filtrardatos() {
    // The filter has to be renewed before the read, or the group would still be bound to the line
    // set earlier.
    met_inibarmante();
    m_grp->met_actbusqueda({});
}

void LineRangeScreen::setLineOpen(bool open) {
    m_lineBox->setEnabled(open);
    m_lineList->setEnabled(open);
}

bool LineRangeScreen::showsLineRow() const {
    const Cursor& row = m_grp->row();
    // The last test matters when both codes are blank: they would compare equal although no line
    // is chosen.
    return !row.isEmpty() && !row.eof() && row.value(kLine).toString().trimmed() == line() && !line().isEmpty();
}

void LineRangeScreen::showLine(const QString& code, const Params& key) {
    m_chosen = code;
    {
        // The inner block ends the FillScope right after the two controls are filled, before the
        // buttons, the hooks and the read.
        FillScope fill;
        m_lineBox->setValue(code);
        m_lineList->setValue(code);
    }
    statbotonera(QStringLiteral("A"));
    // prepareLine comes before the read so that lists depending on the line are ready when its row
    // arrives. An empty key shows the line's first row, a full one the row it names.
    prepareLine();
    met_inibarmante();
    m_grp->met_actbusqueda(key);
    lineShown();
}

bool LineRangeScreen::chooseLine(const QString& typed) {
    // Typing 25 looks for 0000000025.
    const QString code = text::padLeft(typed.trimmed(), credit::ranges::kLineWidth);
    const Cursor& lines = m_lineList->rowSource();
    for (int r = 0; r < lines.rowCount(); ++r)
        if (lines.value(r, kLine).toString().trimmed() == code) {
            showLine(code, {});
            return true;
        }
    Dialogs::current().message(QStringLiteral("No existe código de línea"), kSystemTitle, Dialogs::Icon::Exclamation);
    // Forgotten so that typing the former line's code again goes through showLine, not through the
    // shortcut in leaveLineBox.
    m_chosen.clear();
    statbotonera(QStringLiteral("D"));
    searchWhileNoLine();
    {
        FillScope fill;
        m_lineBox->setValue(QString());
        m_lineList->setCurrentIndex(-1);
    }
    lineUnknown();
    return false;
}

bool LineRangeScreen::leaveLineBox() {
    // A blank box can be left without choosing a line.
    if (m_lineBox->value().trimmed().isEmpty()) return true;
    // Leaving the box on the line already chosen keeps the row shown.
    if (text::padLeft(m_lineBox->value().trimmed(), credit::ranges::kLineWidth) == m_chosen) return true;
    return chooseLine(m_lineBox->value());
}

// The list offers only lines that load() read, so the code needs neither padding nor a lookup.
void LineRangeScreen::listChosen() {
    const QString code = m_lineList->value().toString().trimmed();
    if (!code.isEmpty()) showLine(code, {});
}

QString LineRangeScreen::proposeConsecutive() {
    Connection* c = dbOrNull();
    // Having no connection counts as a failed read. A line already at 9999 also returns empty, but
    // with no message here; met_procpresalv reports that case at the save.
    const auto next = c ? credit::ranges::nextConsecutive(*c, m_settings.table, line()) : std::nullopt;
    if (!next) {
        prc_menerrorsql();
        return {};
    }
    return *next;
}

// ---------------------------------------------------------------------------- the save

bool LineRangeScreen::met_procpresalv(SaveStatement& s, MaintenanceAction a) {
    Connection& c = db();
    const QString l = line();
    // Claimed before anything is read: otherwise two saves could each miss the other's new range
    // and both pass the test.
    const int claimed = credit::ranges::claimLine(c, l);
    if (claimed <= 0) {
        setInconsistency(claimed < 0 ? sqlErrorMessage(c)
                                     : QStringLiteral("La línea de crédito ya no existe. Por favor verifique"),
                         claimed < 0 ? QString() : kSystemTitle,
                         claimed < 0 ? Dialogs::Icon::Stop : Dialogs::Icon::Exclamation);
        return false;
    }
    QString consecutive = consecutiveShown();
    if (a == MaintenanceAction::Insert) {
        // Taken again now that the line is ours: another workstation may have added a
        // row since New proposed this one.
        const auto next = credit::ranges::nextConsecutive(c, m_settings.table, l);
        if (!next || next->isEmpty()) {
            setInconsistency(next ? QStringLiteral("La línea de crédito ya tiene 9999 rangos. Por favor verifique")
                                  : sqlErrorMessage(c));
            return false;
        }
        consecutive = *next;
        // value refers into the statement, so the new number reaches the INSERT itself, and
        // vpbc_llaveactua is set to match it. If New proposed 0004 and another workstation has
        // saved a 0004 since, both now carry 0005.
        for (auto& [column, value] : s.vpbc_insertabla)
            if (column == m_settings.table.consecutive) value = consecutive;
        s.vpbc_llaveactua = {l, consecutive};
    }
    std::vector<credit::ranges::StoredRange> others;
    // On a modification this leaves out the row's own stored range, so the row can be widened or
    // narrowed over itself.
    if (!credit::ranges::readRanges(c, m_settings.table, l, consecutive, &others)) {
        setInconsistency(sqlErrorMessage(c));
        return false;
    }
    const auto [start, end] = typedRange();
    // Expects start <= end, which the derived screen must have checked already. A new row has the
    // highest consecutive, so the others are all numbered below it and the endInside text can
    // arise only on a modification.
    const QString refusal = credit::ranges::overlapRefusal(others, consecutive, start, end, m_settings.texts);
    if (!refusal.isEmpty()) {
        setInconsistency(refusal, kSystemTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    return moreInsideSave(s, a);
}

void LineRangeScreen::met_ejecpostbor() {
    // Browsing goes on among the line's remaining rows.
    m_grp->met_ejecutarsql(QStringLiteral("SELECT %1 FROM %2 WHERE ccodigolin = ? ORDER BY %3")
                               .arg(m_settings.columns.join(QStringLiteral(", ")), m_settings.table.table,
                                    m_settings.table.consecutive),
                           {line()});
}

// ---------------------------------------------------------------------------- search, print

void LineRangeScreen::onSearch() {
    BUSQUEDAS search(this);
    search.configure(m_settings.search);
    search.prp_ordeninicial = 3;
    if (!search.init()) return;
    if (search.show() == 1) {
        // The key is the line and the consecutive together.
        const QString code = search.curbusqueda.value(kLine).toString().trimmed();
        const QString consecutive = search.curbusqueda.value(m_settings.table.consecutive).toString().trimmed();
        // The search is not limited to the current line, so this may move the screen to another
        // one; the two-part key brings up the accepted row instead of the line's first.
        showLine(code, {code, consecutive});
    }
    // Reached after a cancelled search too. "B" has no branch of its own: any state but "A"
    // disables the buttons.
    if (m_grp->row().isEmpty()) statbotonera(QStringLiteral("B"));
}

void LineRangeScreen::onPrint() {
    Cursor& rows = session().cursor(m_settings.printCursor);
    // The statement takes no parameters, so the chosen line does not narrow the print. Any result
    // but 1 gets the same refusal text.
    if (fun_exitosql(sqlejec(nullptr, m_settings.printSql, {}, &rows), rows) != 1) {
        Dialogs::current().message(m_settings.printRefusal, QStringLiteral("Error al Generar Reporte"),
                                   Dialogs::Icon::Information);
        return;
    }
    // When create gives no report, nothing is shown and no message appears from here.
    if (auto report = Prints_Reportes::create(m_settings.layout, objectName(), QStringLiteral("S"), rows)) report->show(this);
}
