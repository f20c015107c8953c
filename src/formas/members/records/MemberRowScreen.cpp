/*
 * Builds the part common to the member row screens and keeps the member id, the name boxes and the
 * row buttons in step. build() must run first, because the other methods use the controls it
 * creates, and load() then fixes the mode through m_member. From there m_member decides the
 * navigation filter and whether a new row's member can be changed. A member picked in the search
 * goes into the id box and then through the virtual memberChosen(), where a derived screen can add
 * its own checks.
 */
#include "MemberRowScreen.h"

#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "core/Text.h"
#include "services/Audit.h"
#include "services/Runners.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace memberrows {

// The result has three parts whatever the length, since mid() beyond the end gives an empty
// string; showMemberName() relies on this when it indexes 0 to 2. A stored name of 10 characters
// gives one filled part and two empty ones.
QStringList splitName(const QString& cnombreaso) {
    return {cnombreaso.mid(0, 12).trimmed(), cnombreaso.mid(12, 12).trimmed(), cnombreaso.mid(24).trimmed()};
}

// substr counts from 1 where mid() counts from 0, so 1, 13 and 25 here are the 0, 12 and 24 of
// splitName(); the two must change together. The outer trim removes the blank left over when the
// first or the last part is empty. arg() replaces all the %1 marks with the column.
QString composedNameSql(const QString& column) {
    return QStringLiteral("trim(trim(substr(%1, 1, 12)) || ' ' || trim(substr(%1, 13, 12)) || ' ' || trim(substr(%1, 25, 18)))")
        .arg(column);
}

}  // namespace memberrows

MemberRowScreen::MemberRowScreen(QWidget* parent) : frmsimplenor(parent) {}

// The member panel is added to the form before the fields panel, and the tab order below relies on
// this by taking the last panel as the one with the screen's fields.
void MemberRowScreen::build(const std::vector<Field>& fields, int columns) {
    auto* memberFrame = new shacuadro3(this);
    memberFrame->setObjectName(QStringLiteral("fraAsociado"));
    Field id{QStringLiteral("txtcidasociad"), QStringLiteral("Código del "), FieldKind::Upper, 20, {},
             QStringLiteral("cidasociad")};
    id.memberWord = 3;
    Field first{QStringLiteral("txtapellido1"), QStringLiteral("Nombre:"), FieldKind::Text, 12, {}, {}};
    Field second{QStringLiteral("txtapellido2"), QString(), FieldKind::Text, 12, {}, {}};
    second.sameRow = true;
    Field given{QStringLiteral("txtnombres"), QString(), FieldKind::Text, 18, {}, {}};
    given.sameRow = true;
    auto* memberPanel = new FieldPanel(memberFrame, {id, first, second, given});
    m_form.add(memberPanel);
    m_memberBox = m_form.get<txttexcarc>(QStringLiteral("txtcidasociad"));

    // The search and information buttons beside the id.
    auto* grid = memberPanel->grid();
    int row = 0, col = 0, rs = 0, cs = 0;
    // The cell is read before the box is removed, since the layout no longer knows its position
    // afterwards. The box then shares that cell with the two buttons inside `line`.
    grid->getItemPosition(grid->indexOf(m_memberBox), &row, &col, &rs, &cs);
    grid->removeWidget(m_memberBox);
    auto* line = new QWidget(memberFrame);
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    m_memberBox->setParent(line);
    h->addWidget(m_memberBox);
    m_search = new RightCheckedButton(QStringLiteral("..."), rights::kSearch, line);
    m_search->setObjectName(QStringLiteral("cmdbuscaaso"));
    m_search->setToolTip(QStringLiteral("Buscar"));
    m_search->setAutoDefault(false);
    m_search->setFixedWidth(m_search->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 18);
    h->addWidget(m_search);
    m_info = new botoninfoaso(line);
    m_info->setObjectName(QStringLiteral("botoninfoaso1"));
    m_info->setPrp_nombobj(m_memberBox);
    m_info->setAutoDefault(false);
    m_info->setFixedWidth(m_search->width());
    h->addWidget(m_info);
    h->addStretch(1);
    // A column span of -1 stretches the line to the right edge of the grid, whatever its number of
    // columns.
    grid->addWidget(line, row, col, rs, -1);
    for (const char* n : {"txtapellido1", "txtapellido2", "txtnombres"}) {
        auto* box = m_form.get<txttexcarc>(QString::fromLatin1(n));
        // The name is only shown: it comes from asmaestras by the id, so these boxes take neither
        // typing nor focus.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        showReadOnly(box);
    }

    m_fieldsFrame = new shacuadro3(this);
    m_fieldsFrame->setObjectName(QStringLiteral("fraDatos"));
    m_form.add(new FieldPanel(m_fieldsFrame, fields, columns));

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(memberFrame);
    layout->addWidget(m_fieldsFrame);
    layout->addStretch(1);
    layout->addWidget(m_grp);
    // The general chain comes first. The setTabOrder calls below then insert the two buttons
    // between the id and the first field; run earlier, they could be undone by it.
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));
    // The id, its two buttons, then the screen's fields.
    QWidget* firstField = nullptr;
    for (QWidget* w : m_form.panels().back()->order())
        if (w->focusPolicy() != Qt::NoFocus) {
            // The first box that accepts focus is wanted, as a field may be display only. If there
            // is none, the explicit chain ends at the information button.
            firstField = w;
            break;
        }
    QWidget::setTabOrder(m_memberBox, m_search);
    QWidget::setTabOrder(m_search, m_info);
    if (firstField) QWidget::setTabOrder(m_info, firstField);

    // openMemberSearch() is virtual and is resolved at the click, so the derived screen's search
    // runs although the connection is made here.
    connect(m_search, &RightCheckedButton::allowedClick, this, [this] { openMemberSearch(); });
}

bool MemberRowScreen::load() {
    // Without an argument value(0) gives an empty string, and that is what free mode means to
    // memberMode().
    m_member = arguments().value(0).trimmed();
    return true;
}

SqlFilter MemberRowScreen::memberFilter(const QString& column) const {
    if (!memberMode()) return {};
    // The column name goes into the text as it is and must come from code; the id travels as a
    // parameter.
    return SqlFilter{column + QStringLiteral(" = ?"), {m_member}};
}

void MemberRowScreen::clearMemberName() {
    for (const char* n : {"txtapellido1", "txtapellido2", "txtnombres"}) m_form.get<txttexcarc>(QString::fromLatin1(n))->clear();
}

std::optional<bool> MemberRowScreen::showMemberName() {
    const QString id = m_memberBox->value().trimmed();
    if (id.isEmpty()) {
        clearMemberName();
        return false;
    }
    Cursor r;
    // A result below 1 is a failed read and leaves the name alone. A successful read without rows
    // is the separate case below, where the name is cleared so that it cannot stay beside an id it
    // does not belong to.
    if (sqlejec(nullptr, QStringLiteral("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {id}, &r) < 1)
        return std::nullopt;
    if (r.isEmpty()) {
        clearMemberName();
        return false;
    }
    const QStringList parts = memberrows::splitName(r.value(0, 0).toString());
    m_form.get<txttexcarc>(QStringLiteral("txtapellido1"))->setValue(parts[0]);
    m_form.get<txttexcarc>(QStringLiteral("txtapellido2"))->setValue(parts[1]);
    m_form.get<txttexcarc>(QStringLiteral("txtnombres"))->setValue(parts[2]);
    return true;
}

bool MemberRowScreen::searchMember(const BusquedaSpec& spec, int initialOrder) {
    BUSQUEDAS search(this);
    search.configure(spec);
    search.prp_ordeninicial = initialOrder;
    if (!search.init() || search.show() != 1) return false;
    {
        // The fill scope covers just the assignment and ends before memberChosen(), so the
        // reaction to the new member runs outside it.
        FillScope fill;
        m_memberBox->setValue(search.prp_valorllave.toString().trimmed());
    }
    memberChosen();
    return true;
}

void MemberRowScreen::enableRowButtons() {
    // Both tests are needed: the box may hold an id while the group stands on no row.
    const bool shown = !m_memberBox->value().trimmed().isEmpty() && !m_grp->row().eof();
    m_grp->setButtonEnabled(MaintenanceGroup::Modify, shown);
    m_grp->setButtonEnabled(MaintenanceGroup::Delete, shown);
}

// Call it after the fields have been enabled, as it locks the member again in member mode. In free
// mode m_member is empty, so the box is emptied, showMemberName() clears the name, and the focus
// goes to the box.
void MemberRowScreen::startNewRow() {
    m_memberBox->setValue(m_member);
    showMemberName();
    m_memberBox->setEnabled(!memberMode());
    m_search->setEnabled(!memberMode());
    setFocusTo(memberMode() ? nullptr : m_memberBox);
}

void MemberRowScreen::printOffTop(const std::function<void()>& print) {
    // The earlier state is remembered rather than assumed, so a window that was not on top does
    // not end up there. An early return inside `print` leaves only that callable, and the state is
    // still restored.
    const bool onTop = staysOnTop();
    setStaysOnTop(false);
    print();
    setStaysOnTop(onTop);
}
