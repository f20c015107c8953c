/*
 * Builds a grid of captions and controls from a list of field descriptions and moves values
 * between those controls and database columns. The constructor first works out the cells, then has
 * each control made and registered by field name; reading, writing, clearing and enabling look it
 * up there. The field's kind decides which class a control is cast to, so the switches that make,
 * set, read and clear must agree. A form groups several panels and passes each request to the
 * first panel that knows the name or column, so the order in which panels are added matters. Both
 * end in one routine that sets the tab order.
 */
#include "FieldPanel.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Drops the first three characters, so "txtcodigo" gives "codigo", from which label and button
// names are built. A name of three characters or fewer comes back whole.
QString suffixOf(const QString& name) { return name.size() > 3 ? name.mid(3) : name; }

}  // namespace

// Three quarters of a run of W, plus one W and 14 pixels. With a W of 12 pixels, 10 characters
// give 120 * 3 / 4 + 12 + 14 = 116. A count below 1 is taken as 1.
int FieldPanel::widthFor(const QWidget* box, int chars) {
    const QFontMetrics fm = box->fontMetrics();
    return fm.horizontalAdvance(QString(qMax(chars, 1), u'W')) * 3 / 4 + fm.horizontalAdvance(u'W') + 14;
}

FieldPanel::FieldPanel(QWidget* container, const std::vector<Field>& fields, int columns)
    : QObject(container), m_container(container), m_fields(fields) {
    m_grid = new QGridLayout(container);
    m_grid->setContentsMargins(14, 12, 14, 12);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(7);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    columns = qMax(columns, 1);

    // First the cells: a row and a column pair per field.
    struct Cell { int row, pair; };
    // Placed in a pass of its own because the second loop needs results known only at the end: the
    // total of column pairs, and whether the next field shares the row.
    std::vector<Cell> cells;
    // With columns = 2, three plain fields land at (0,0), (0,1) and (1,0). If the third has
    // sameRow it goes to (0,2) instead, and pairs grows to 3.
    int row = -1, pair = columns, pairs = columns;   // pair: the next column pair on the row
    for (const Field& f : m_fields) {
        if (f.kind == FieldKind::Caption && f.cell < 0) {
            cells.push_back({++row, 0});
            // Marks the row as full, so the next field with neither sameRow nor a cell of its own
            // opens a new one.
            pair = columns;
            continue;
        }
        // A field with its own cell picks its column pair directly and starts a new row unless
        // sameRow is set. Counting goes on from there for the fields that follow.
        if (f.cell >= 0) {
            if (row < 0 || !f.sameRow) ++row;
            pair = f.cell;
        } else if (row < 0 || (!f.sameRow && pair >= columns)) {
            ++row;
            pair = 0;
        }
        cells.push_back({row, pair});
        // The increment comes first, so pairs is a count and not an index: a field in pair 2 makes
        // it at least 3.
        pairs = qMax(pairs, ++pair);
    }
    // Pair p has its label in grid column 2p and its control in 2p + 1, so with 3 pairs the last
    // control column is 5.
    const int lastControlColumn = pairs * 2 - 1;

    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        const Cell cell = cells[i];
        if (f.kind == FieldKind::Caption) {
            auto* l = lbtetiquet::create(container, (f.labelName.isEmpty() ? f.name : f.labelName).toUtf8().constData(),
                                         f.caption.toUtf8().constData());
            if (!f.tip.isEmpty()) l->setToolTip(f.tip);
            // A caption with a cell is a column heading and stands in the control column, above
            // the boxes. One without a cell is a line of text across all pairs.
            if (f.cell >= 0) {
                l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
                l->setWordWrap(true);
                // A short heading stays on one line; a long one breaks at its blanks.
                int widest = f.caption.trimmed().size() <= 14 ? l->fontMetrics().horizontalAdvance(f.caption.trimmed()) : 0;
                // A caption of up to 14 characters starts from its full width. A 20-character one
                // such as "Fecha de Vencimiento" starts from 0, so its longest word sets the width
                // and the rest wraps.
                for (const QString& word : f.caption.split(u' ', Qt::SkipEmptyParts))
                    widest = qMax(widest, l->fontMetrics().horizontalAdvance(word));
                l->setMinimumWidth(widest + 4);
                // The grid gives a wrapped label no more height than one line by itself.
                l->setMinimumHeight(l->fontMetrics()
                                        .boundingRect(QRect(0, 0, widest + 4, 1000), Qt::TextWordWrap | Qt::AlignHCenter,
                                                      f.caption)
                                        .height());
                m_grid->addWidget(l, cell.row, cell.pair * 2 + 1, Qt::AlignHCenter | Qt::AlignBottom);
            } else {
                l->setWordWrap(true);
                m_grid->addWidget(l, cell.row, 0, 1, pairs * 2);
            }
            // The same label goes into both maps, so a caption is found as a control and as a
            // label. It stays out of m_order and so out of the tab order.
            m_labels.insert(f.name, l);
            m_controls.insert(f.name, l);
            continue;
        }
        // What make returns goes into the grid and may be a row around the control. The control
        // itself is in m_controls, filled by make, so the lookup has to come after the call.
        QWidget* placed = make(f, container);
        QWidget* control = m_controls.value(f.name);
        const int col = cell.pair * 2;
        // Buttons and check boxes show their own text. A check box gets a separate label only when
        // its caption stands apart.
        const bool labelled = f.kind == FieldKind::Check ? f.captionApart : f.kind != FieldKind::Button;
        if (labelled && !f.caption.isEmpty()) {
            const QString labelName = f.labelName.isEmpty() ? QStringLiteral("lbt") + suffixOf(f.name) : f.labelName;
            auto* l = lbtetiquet::create(container, labelName.toUtf8().constData(), f.caption.toUtf8().constData());
            // The buddy is the control and not the row around it, so a mnemonic in the caption
            // puts the focus in the box.
            l->setBuddy(control);
            if (!f.labelTip.isEmpty()) l->setToolTip(f.labelTip);
            else if (!f.tip.isEmpty()) l->setToolTip(f.tip);
            m_labels.insert(f.name, l);
            if (f.memberWord > 0) {
                // The caption and the word side by side, as one label cell.
                auto* cellBox = new QWidget(container);
                auto* h = new QHBoxLayout(cellBox);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(0);
                auto* word = new lbtasociado(cellBox);
                // Numbered from 1 within the panel by the words already stored, so the name must
                // be set before the insert below.
                word->setObjectName(QStringLiteral("lbtasociado") + QString::number(m_words.size() + 1));
                word->setNumtitulo(f.memberWord);
                l->setParent(cellBox);
                h->addWidget(l);
                h->addWidget(word);
                m_words.insert(f.name, word);
                m_grid->addWidget(cellBox, cell.row, col, right);
            } else {
                m_grid->addWidget(l, cell.row, col, right);
            }
        }
        const bool stretches = f.kind == FieldKind::Memo || f.kind == FieldKind::Combo || f.kind == FieldKind::Account ||
                               (f.kind == FieldKind::Text && (f.length > 30 || !f.buttonName.isEmpty()));
        // A wide field of the last pair of its row takes the rest of the row.
        const bool lastOfRow = i + 1 == m_fields.size() || cells[i + 1].row != cell.row;
        // With one column and sameRow fields making 3 pairs, lastControlColumn is 5. A stretching
        // field alone on its row (col 0) spans 5 columns, 1 to 5; one ending its row in pair 1
        // (col 2) spans 3, 3 to 5.
        const int span = (stretches && lastOfRow && columns == 1) ? lastControlColumn - col : 1;
        // A box of a table column sits under its heading.
        const bool centred = f.cell >= 0 && f.kind == FieldKind::Check && f.caption.isEmpty();
        // No alignment is given here because an aligned widget keeps its hinted size instead of
        // filling its cells.
        if (stretches)
            m_grid->addWidget(placed, cell.row, col + 1, 1, span);
        else
            m_grid->addWidget(placed, cell.row, col + 1, centred ? Qt::AlignCenter : left);
    }
    // One column pair: the last column takes the room, so fields of a row stay together;
    // several pairs share it; a table of fields leaves the room after its last column.
    const bool table = std::any_of(m_fields.begin(), m_fields.end(), [](const Field& f) { return f.cell >= 0; });
    if (table)
        m_grid->setColumnStretch(lastControlColumn + 1, 1);
    else if (columns == 1)
        m_grid->setColumnStretch(lastControlColumn, 1);
    else
        for (int c = 0; c < pairs; ++c) m_grid->setColumnStretch(c * 2 + 1, 1);
}

// Creates the control for one field and registers it by name. Fields with something beside the box
// return early with a row widget, having registered themselves; the others share the steps at the
// end. Caption fields must not come here: the constructor places them, and no widget is made for
// them.
QWidget* FieldPanel::make(const Field& f, QWidget* parent) {
    QWidget* w = nullptr;
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Upper: {
        auto* b = new txttexcarc(parent);
        if (f.length > 0) b->setMaxLength(f.length);
        if (!f.mask.isEmpty()) b->setEntryMask(f.mask);
        if (f.kind == FieldKind::Upper) b->setFormat(QStringLiteral("!"));
        // No length counts as 20. Up to 30 characters the box has a fixed width; above that only a
        // minimum, from three quarters of at most 60 characters: length 40 gives 30, length 80
        // gives 45.
        const int chars = f.length > 0 ? f.length : 20;
        if (chars <= 30)
            b->setFixedWidth(widthFor(b, chars + 1));
        else
            b->setMinimumWidth(widthFor(b, qMin(chars, 60) * 3 / 4));
        if (!f.buttonName.isEmpty()) return withButton(f, b, parent);
        w = b;
        break;
    }
    case FieldKind::Amount: {
        // A mask ending in " %" shows the sign after the box.
        QString mask = f.mask.isEmpty() ? QStringLiteral("999,999,999.99") : f.mask;
        QString unit = f.suffix;
        // The mask "999.99 %" becomes "999.99" with the unit "%". A suffix given by the field wins
        // over the "%", but the mask is shortened either way.
        if (mask.endsWith(QLatin1String(" %"))) {
            mask.chop(2);
            if (unit.isEmpty()) unit = QStringLiteral("%");
        }
        auto* b = new txtdetalle(mask, parent);
        // The default mask has 14 characters, so the box is sized for 15. The field's length can
        // narrow it but never widen it.
        const int chars = qMax(mask.size(), 6) + 1;
        b->setFixedWidth(widthFor(b, f.length > 0 ? qMin(f.length, chars) : chars));
        if (!unit.isEmpty()) return withUnit(f, b, unit, parent);
        w = b;
        break;
    }
    case FieldKind::Date: {
        auto* b = new txtfechas(parent);
        b->setFixedWidth(widthFor(b, 11));
        w = b;
        break;
    }
    // With the caption apart the box gets no text, since the constructor puts the caption in a
    // label.
    case FieldKind::Check: w = new checkboxqx(f.captionApart ? QString() : f.caption, parent); break;
    case FieldKind::Button: {
        auto* b = new QPushButton(f.caption, parent);
        // In a dialog an auto-default button would be pressed by Enter while it has the focus.
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case FieldKind::Combo: {
        auto* b = new cmbingrsql(parent);
        b->setMinimumWidth(widthFor(b, f.length > 0 ? f.length : 24));
        w = b;
        break;
    }
    case FieldKind::Account: {
        auto* row = new QWidget(parent);
        row->setObjectName(f.name + QStringLiteral("_fila"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        auto* box = new txtcuecont(row);
        box->setObjectName(f.name);
        box->setFixedWidth(widthFor(box, 20));
        // The extra text is a list of words. "plain" makes an ordinary button with no search
        // behind it; "desc" adds a description box, but only next to a search button, which needs
        // it as its objeto_descripcion.
        const QStringList words = f.extra.split(u' ', Qt::SkipEmptyParts);
        auto* search = words.contains(QLatin1String("plain")) ? nullptr : new botonbuscacuenta(row);
        QPushButton* button = search ? search : new QPushButton(QStringLiteral("..."), row);
        button->setObjectName(f.buttonName.isEmpty() ? QStringLiteral("cmd") + suffixOf(f.name) : f.buttonName);
        if (search) search->objeto_referencia = box;
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 18);
        h->addWidget(box);
        h->addWidget(button);
        QList<QWidget*> extras{button};
        if (search && words.contains(QLatin1String("desc"))) {
            auto* desc = new txttexcarc(row);
            desc->setObjectName(f.descriptionName.isEmpty() ? QStringLiteral("txtdes") + suffixOf(f.name) : f.descriptionName);
            desc->setReadOnly(true);
            // Keeps both Tab and mouse clicks from stopping in a box that only shows text.
            desc->setFocusPolicy(Qt::NoFocus);
            desc->setMinimumWidth(widthFor(desc, 24));
            search->objeto_descripcion = desc;
            h->addWidget(desc, 1);
            extras << desc;
        } else {
            h->addStretch(1);
        }
        // The companions are kept apart from the box: clear empties the text boxes among them and
        // setFieldEnabled switches the buttons. The description is left out of m_order.
        m_extras.insert(f.name, extras);
        if (!f.tip.isEmpty()) box->setToolTip(f.tip);
        m_order << box << button;
        m_controls.insert(f.name, box);
        m_rows.insert(f.name, row);
        return row;
    }
    case FieldKind::Memo: {
        auto* b = new QPlainTextEdit(parent);
        // Without this, Tab would type a tab character and the user could not leave the memo with
        // it.
        b->setTabChangesFocus(true);
        b->setMinimumHeight(b->fontMetrics().height() * 3 + 12);
        w = b;
        break;
    }
    case FieldKind::Spin: {
        auto* b = new QSpinBox(parent);
        // The mask holds the bounds, so "1:12" allows 1 to 12. Without exactly two parts the spin
        // box keeps Qt's own range, 0 to 99.
        const QStringList bounds = f.mask.split(u':');
        if (bounds.size() == 2) b->setRange(bounds[0].toInt(), bounds[1].toInt());
        // Room for the digits of the maximum, at least two, plus three: 99 gives 5 characters,
        // 1000 gives 7.
        b->setFixedWidth(widthFor(b, qMax(QString::number(b->maximum()).size(), 2) + 3));
        w = b;
        break;
    }
    case FieldKind::Option: {
        auto* g = new optiongroupqx(parent, f.extra == u"vertical" ? Qt::Vertical : Qt::Horizontal);
        for (const QString& o : f.options) g->addOption(o);
        w = g;
        break;
    }
    case FieldKind::Label: {
        auto* l = new lbtetiquet(parent);
        l->setMinimumWidth(widthFor(l, f.length > 0 ? f.length : 10));
        w = l;
        break;
    }
    case FieldKind::Caption: break;
    }
    w->setObjectName(f.name);
    if (!f.tip.isEmpty()) w->setToolTip(f.tip);
    // Buttons and labels are entered too; chainPanels later drops whatever does not take the
    // focus.
    m_order << w;
    m_controls.insert(f.name, w);
    return w;
}

// A row holding the box and what stands beside it, taking the field's name and tooltip.
QHBoxLayout* FieldPanel::rowOf(const Field& f, QWidget* box, QWidget* parent) {
    // Registers the box and its row but leaves m_order and m_extras to the callers, which differ
    // in whether the companion can take the focus.
    auto* row = new QWidget(parent);
    row->setObjectName(f.name + QStringLiteral("_fila"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    box->setParent(row);
    box->setObjectName(f.name);
    if (!f.tip.isEmpty()) box->setToolTip(f.tip);
    m_controls.insert(f.name, box);
    m_rows.insert(f.name, row);
    return h;
}

// The button follows its box in m_order and is listed as an extra, so it is disabled and hidden
// together with the box.
QWidget* FieldPanel::withButton(const Field& f, QWidget* box, QWidget* parent) {
    QHBoxLayout* h = rowOf(f, box, parent);
    QWidget* row = h->parentWidget();
    auto* button = new QPushButton(QStringLiteral("..."), row);
    button->setObjectName(f.buttonName);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 18);
    h->addWidget(box, 1);
    h->addWidget(button);
    m_extras.insert(f.name, {button});
    m_order << box << button;
    return row;
}

// The unit is a plain label, so only the box enters m_order. Disabling the field leaves the unit
// as it is.
QWidget* FieldPanel::withUnit(const Field& f, QWidget* box, const QString& unit, QWidget* parent) {
    QHBoxLayout* h = rowOf(f, box, parent);
    QWidget* row = h->parentWidget();
    auto* label = new QLabel(unit, row);
    label->setObjectName(f.name + QStringLiteral("_unidad"));
    h->addWidget(box);
    h->addWidget(label);
    h->addStretch(1);
    m_extras.insert(f.name, {label});
    m_order << box;
    return row;
}

void FieldPanel::chainTabOrder(QWidget* after) const {
    chainPanels({this}, after ? QList<QWidget*>{after} : QList<QWidget*>{});
}

// Joins the focusable controls of the panels in order, then the widgets in after, and links them.
// With Entered, an option group is replaced by its single options, numbered from 1. Focus policies
// are read now, so a later change needs a new call.
QWidget* chainPanels(const std::vector<const FieldPanel*>& panels, const QList<QWidget*>& after, OptionGroupsInOrder options) {
    QList<QWidget*> chain;
    for (const FieldPanel* p : panels)
        for (QWidget* w : p->order()) {
            auto* group = options == OptionGroupsInOrder::Entered ? qobject_cast<optiongroupqx*>(w) : nullptr;
            if (group)
                for (int n = 1; n <= group->count(); ++n) chain << group->option(n);
            else if (w->focusPolicy() != Qt::NoFocus)
                chain << w;
        }
    // Taken before after is appended: the answer is the last control of the panels themselves, or
    // null when none takes the focus.
    QWidget* last = chain.isEmpty() ? nullptr : chain.back();
    chain << after;
    // Qt links two widgets per call, so A, B, C needs (A, B) and then (B, C), in that order. A
    // chain of one links nothing.
    for (int i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    return last;
}

// Names are compared exactly, while columns below ignore case. The pointer leads into m_fields and
// lasts as long as the panel keeps that list unchanged.
const Field* FieldPanel::field(const QString& name) const {
    for (const Field& f : m_fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Fields without a column are skipped, so an empty column name finds nothing. If two fields share
// a column, the first is the one found.
const Field* FieldPanel::fieldOfColumn(const QString& column) const {
    for (const Field& f : m_fields)
        if (!f.column.isEmpty() && f.column.compare(column, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

QStringList FieldPanel::boundColumns() const {
    QStringList c;
    for (const Field& f : m_fields)
        if (!f.column.isEmpty()) c << f.column;
    return c;
}

// Null until columns are set or when the column is not among them; value then returns the
// control's value unconverted.
const schema::ColumnDef* FieldPanel::defOf(const QString& column) const {
    return m_defs ? schema::findColumn(*m_defs, column) : nullptr;
}

void FieldPanel::read(const Cursor& row) const {
    for (const Field& f : m_fields) {
        if (f.column.isEmpty()) continue;
        // When the cursor is at its end or lacks the column, a default Value is set, so the
        // control does not go on showing the previous row. Names are looked up in lower case.
        const bool has = !row.eof() && row.hasColumn(f.column.toLower());
        setValue(f.column, has ? row.value(f.column.toLower()) : Value());
    }
}

// Unknown columns are ignored. The casts are unchecked and rest on make having built that class
// for the kind; the account box is handled as a txttexcarc, so its class must stay derived from
// it.
void FieldPanel::setValue(const QString& column, const Value& v) const {
    const Field* f = fieldOfColumn(column);
    if (!f) return;
    QWidget* w = widget(f->name);
    switch (f->kind) {
    case FieldKind::Text:
    case FieldKind::Upper:
    case FieldKind::Account: static_cast<txttexcarc*>(w)->setValue(v.toString()); break;
    case FieldKind::Amount: static_cast<txtdetalle*>(w)->setValue(v.toDecimal()); break;
    case FieldKind::Date: static_cast<txtfechas*>(w)->setDate(v.toDate()); break;
    case FieldKind::Check: {
        // Text columns mean on with "S", others with exactly 1, so a stored 2 shows as off.
        const bool on = v.isText() ? v.toString().trimmed() == QLatin1String("S") : v.toInt() == 1;
        static_cast<checkboxqx*>(w)->setChecked(on);
        break;
    }
    case FieldKind::Combo: {
        auto* c = static_cast<cmbingrsql*>(w);
        // Index -1 leaves nothing selected, so a null or a value the combo does not take cannot
        // leave the former choice standing.
        if (v.isNull() || !c->setValue(v)) c->setCurrentIndex(-1);
        break;
    }
    case FieldKind::Memo: static_cast<QPlainTextEdit*>(w)->setPlainText(v.toString()); break;
    case FieldKind::Label: static_cast<lbtetiquet*>(w)->setText(v.toString()); break;
    case FieldKind::Spin: static_cast<QSpinBox*>(w)->setValue(int(v.toInt())); break;
    case FieldKind::Option: {
        auto* g = static_cast<optiongroupqx*>(w);
        if (!f->values.isEmpty()) {
            // Options count from 1 and the list from 0. With values A, B, C, "B" is found at 1 and
            // selects option 2. An unknown value tries otherwise; if that is not listed either, -1
            // + 1 = 0 selects none.
            int i = f->values.indexOf(v.toString().trimmed());
            if (i < 0 && !f->otherwise.isEmpty()) i = f->values.indexOf(f->otherwise);
            g->setValue(i + 1);
        } else {
            g->setValue(int(v.toInt()));
        }
        break;
    }
    case FieldKind::Caption:
    case FieldKind::Button: break;
    }
}

// The reverse of setValue: takes what the control holds and, where the column's definition is
// known, fits it to that column.
Value FieldPanel::value(const QString& column) const {
    const Field* f = fieldOfColumn(column);
    if (!f) return {};
    QWidget* w = widget(f->name);
    const schema::ColumnDef* def = defOf(column);
    Value v;
    switch (f->kind) {
    case FieldKind::Text:
    case FieldKind::Upper:
    case FieldKind::Account: v = static_cast<txttexcarc*>(w)->value(); break;
    case FieldKind::Amount: v = static_cast<txtdetalle*>(w)->value(); break;
    case FieldKind::Date: v = Value(static_cast<txtfechas*>(w)->date()); break;
    case FieldKind::Check: {
        const bool on = static_cast<checkboxqx*>(w)->isChecked();
        // Writes the form that setValue reads back: 1 or 0 for a numeric column, "S" or "N" for
        // others and when no definition is known.
        if (def && def->isNumber())
            v = Value(on ? 1 : 0);
        else
            v = Value(on ? QStringLiteral("S") : QStringLiteral("N"));
        break;
    }
    case FieldKind::Combo: v = static_cast<cmbingrsql*>(w)->value(); break;
    case FieldKind::Memo: v = static_cast<QPlainTextEdit*>(w)->toPlainText(); break;
    case FieldKind::Label: v = static_cast<lbtetiquet*>(w)->text(); break;
    case FieldKind::Spin: v = Value(static_cast<QSpinBox*>(w)->value()); break;
    case FieldKind::Option: {
        const int n = static_cast<optiongroupqx*>(w)->value();
        // Option 2 gives values[1]. With no option chosen, n is 0 and the result is an empty
        // string; without a value list the number itself is returned.
        if (!f->values.isEmpty())
            v = (n >= 1 && n <= f->values.size()) ? Value(f->values[n - 1]) : Value(QString());
        else
            v = Value(n);
        break;
    }
    case FieldKind::Caption:
    case FieldKind::Button: break;
    }
    return def ? schema::toColumn(*def, v) : v;
}

// Keys are trimmed and in lower case, so look them up that way. If two fields share a column, the
// later caption replaces the earlier one.
QHash<QString, QString> FieldPanel::captions() const {
    QHash<QString, QString> out;
    for (const Field& f : m_fields)
        if (!f.column.isEmpty() && !f.caption.trimmed().isEmpty()) out.insert(f.column.trimmed().toLower(), f.caption);
    return out;
}

// An empty list asks for all bound columns. Columns without a field are left out, not returned as
// null, and the names keep the caller's spelling and order.
ColumnValues FieldPanel::values(const QStringList& columns) const {
    ColumnValues out;
    const QStringList wanted = columns.isEmpty() ? boundColumns() : columns;
    for (const QString& c : wanted)
        if (fieldOfColumn(c)) out.emplace_back(c, value(c));
    return out;
}

void FieldPanel::clear() const {
    for (const Field& f : m_fields) {
        QWidget* w = widget(f.name);
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Upper:
        case FieldKind::Account: static_cast<txttexcarc*>(w)->clear(); break;
        case FieldKind::Amount: static_cast<txtdetalle*>(w)->clear(); break;
        case FieldKind::Date: static_cast<txtfechas*>(w)->clear(); break;
        case FieldKind::Check: static_cast<checkboxqx*>(w)->setChecked(false); break;
        case FieldKind::Combo: static_cast<cmbingrsql*>(w)->setCurrentIndex(-1); break;
        case FieldKind::Memo: static_cast<QPlainTextEdit*>(w)->clear(); break;
        case FieldKind::Label: static_cast<lbtetiquet*>(w)->clear(); break;
        case FieldKind::Spin: {
            auto* s = static_cast<QSpinBox*>(w);
            // A spin box has no empty state, so it goes back to its lowest value.
            s->setValue(s->minimum());
            break;
        }
        case FieldKind::Option: static_cast<optiongroupqx*>(w)->setValue(0); break;
        case FieldKind::Caption:
        case FieldKind::Button: break;
        }
        // Also empties an account's description, which belongs to the old number; buttons and unit
        // labels fail the cast and are passed over.
        for (QWidget* e : m_extras.value(f.name))
            if (auto* t = qobject_cast<txttexcarc*>(e)) t->clear();
    }
}

// Captions and labels only show text, so they are not greyed out with the rest.
void FieldPanel::setAllEnabled(bool enabled) const {
    for (const Field& f : m_fields)
        if (f.kind != FieldKind::Caption && f.kind != FieldKind::Label) setFieldEnabled(f.name, enabled);
}

void FieldPanel::setFieldEnabled(const QString& name, bool enabled) const {
    if (QWidget* w = widget(name)) w->setEnabled(enabled);
    // Only buttons follow the box; a description box or unit label keeps its state.
    for (QWidget* e : m_extras.value(name))
        if (qobject_cast<QAbstractButton*>(e)) e->setEnabled(enabled);
}

void FieldPanel::setShown(const QString& name, bool shown) const {
    QWidget* w = widget(name);
    if (!w) return;
    // Hides the whole row where there is one, so that the button, description or unit does not
    // stay behind without its box.
    if (QWidget* row = m_rows.value(name))
        row->setVisible(shown);
    else
        w->setVisible(shown);
    if (lbtetiquet* l = label(name)) l->setVisible(shown);
    if (lbtasociado* word = memberWord(name)) word->setVisible(shown);
}

// ---------------------------------------------------------------------------- FieldForm

void FieldForm::add(FieldPanel* panel) {
    // Together with setColumns this lets panels be added before or after the columns are set. Only
    // pointers are kept, so the panels and the definitions must outlive their use here.
    if (m_defs) panel->setColumns(m_defs);
    m_panels.push_back(panel);
}

void FieldForm::setColumns(const std::vector<schema::ColumnDef>* columns) {
    m_defs = columns;
    for (FieldPanel* p : m_panels) p->setColumns(columns);
}

QWidget* FieldForm::widget(const QString& name) const {
    for (FieldPanel* p : m_panels)
        if (QWidget* w = p->widget(name)) return w;
    return nullptr;
}

lbtetiquet* FieldForm::label(const QString& name) const {
    FieldPanel* p = panelOf(name);
    return p ? p->label(name) : nullptr;
}

// The first panel added that has the name answers, so a name used in two panels reaches only the
// earlier one.
FieldPanel* FieldForm::panelOf(const QString& name) const {
    for (FieldPanel* p : m_panels)
        if (p->field(name)) return p;
    return nullptr;
}

FieldPanel* FieldForm::panelOfColumn(const QString& column) const {
    for (FieldPanel* p : m_panels)
        if (p->fieldOfColumn(column)) return p;
    return nullptr;
}

QStringList FieldForm::boundColumns() const {
    QStringList c;
    for (FieldPanel* p : m_panels) c << p->boundColumns();
    return c;
}

// Every panel reads the same row and blanks the columns it lacks, so the row should hold the
// columns of all panels.
void FieldForm::read(const Cursor& row) const {
    for (FieldPanel* p : m_panels) p->read(row);
}

void FieldForm::setValue(const QString& column, const Value& v) const {
    if (FieldPanel* p = panelOfColumn(column)) p->setValue(column, v);
}

// A column no panel has gives a default Value here, whereas values leaves it out.
Value FieldForm::value(const QString& column) const {
    FieldPanel* p = panelOfColumn(column);
    return p ? p->value(column) : Value();
}

ColumnValues FieldForm::values(const QStringList& columns) const {
    ColumnValues out;
    const QStringList wanted = columns.isEmpty() ? boundColumns() : columns;
    for (const QString& c : wanted)
        if (FieldPanel* p = panelOfColumn(c)) out.emplace_back(c, p->value(c));
    return out;
}

void FieldForm::clear() const {
    for (FieldPanel* p : m_panels) p->clear();
}

void FieldForm::setAllEnabled(bool enabled) const {
    for (FieldPanel* p : m_panels) p->setAllEnabled(enabled);
}

// A name that no panel has is ignored without notice, so a mistyped one shows no effect.
void FieldForm::setFieldEnabled(const QString& name, bool enabled) const {
    if (FieldPanel* p = panelOf(name)) p->setFieldEnabled(name, enabled);
}

void FieldForm::setShown(const QString& name, bool shown) const {
    if (FieldPanel* p = panelOf(name)) p->setShown(name, shown);
}

// Returns the panels' last focusable control, not after, so a caller can continue the chain from
// it.
QWidget* FieldForm::chainTabOrder(QWidget* after) const {
    return chainTabOrder(after ? QList<QWidget*>{after} : QList<QWidget*>{});
}

// The vector is rebuilt because a vector of FieldPanel pointers does not convert to one of const
// FieldPanel pointers.
QWidget* FieldForm::chainTabOrder(const QList<QWidget*>& after, OptionGroupsInOrder options) const {
    return chainPanels(std::vector<const FieldPanel*>(m_panels.begin(), m_panels.end()), after, options);
}
