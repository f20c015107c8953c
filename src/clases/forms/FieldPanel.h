#pragma once
// Screens built from a field list. A screen describes its boxes once, in order, and the
// panel makes each control with its objectName, its label (named "lbt" + the control's
// name without its three-letter prefix, or as given), its width from its length, and lays
// them out as rows of label and control on a grid, in as many column pairs as asked. The
// keyboard order is the order of the list. A field bound to a column is read from a row
// and written back to statement values by the panel (see read() and values()), typed by
// the column's metadata when the screen gives it.
//
//   static const std::vector<Field> kFields = {
//       {"txtccodmoneda", "Código de Moneda:", FieldKind::Text, 3, {}, "ccodmoneda"},
//       {"txtcdescmoned", "Descripción:", FieldKind::Text, 40, {}, "cdescmoned"},
//       {"chkcactivo", "Activo", FieldKind::Check, 0, {}, "cactivo"},
//   };
//   m_fields = new FieldPanel(shacuadro31, kFields);
//   auto* code = m_fields->get<txttexcarc>("txtccodmoneda");
//   ... met_actuobjssql: m_fields->read(m_grp->row());
//   ... met_actusentsql: s.vpbc_insertabla = m_fields->values();
//
// Kinds and the control made for them:
//   Text     txttexcarc (length: MaxLength; mask: the system's InputMask); with a
//            buttonName, a "..." button of that name beside the box (a path to browse for)
//   Upper    txttexcarc with Format "!" (upper case)
//   Amount   txtdetalle (mask: "999,999.99"; length: the characters shown when narrower
//            than the mask)
//   Date     txtfechas
//   Check    checkboxqx (the caption is its own text; no label)
//   Combo    cmbingrsql (length: the characters shown)
//   Account  txtcuecont, with a botonbuscacuenta named "cmd" + name.mid(3) (or `buttonName`)
//            beside it and a read-only description box named "txtdes" + name.mid(3) when
//            `extra` holds "desc"; with "plain" in `extra` the button is a plain
//            QPushButton whose click the screen gives (a search of its own)
//   Memo     QPlainTextEdit (length: the characters it may hold)
//   Spin     QSpinBox (mask: "min:max")
//   Option   optiongroupqx, horizontal (options: its buttons' captions); "vertical" in
//            `extra` stands the buttons one under the other
//   Caption  a label alone, spanning the row (a note or a heading); with a `cell`, the
//            heading of that column pair, over its controls (a table of fields), wrapped
//            at its blanks so a long heading does not widen a column of small boxes
//   Button   a push button (the caption is its own text; no label; never bound)
//   Label    a label that shows a value beside its caption (never editable)
// Bound values: Text/Upper/Account/Label text; Amount Decimal; Date date (null when empty);
// Check "S"/"N" (1/0 when the column is a number); Combo the bound code; Spin and Option
// numbers (an Option bound to a text column writes the chosen option's `values` entry; a
// stored value outside `values` shows the option of `otherwise`, or none).
#include "db/Cursor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "schema/ColumnDef.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QWidget;
class lbtasociado;
class lbtetiquet;

enum class FieldKind { Text, Upper, Amount, Date, Check, Combo, Account, Memo, Spin, Option, Caption, Button, Label };

struct Field {
    QString name;          // the control's objectName
    QString caption;       // its label (a check box's own text); empty: no label
    FieldKind kind = FieldKind::Text;
    int length = 0;        // characters (texts, combos, memos) or digits shown
    QString mask;          // amount mask, text input mask, or "min:max" of a spinner
    QString column;        // the bound column; empty: not bound
    // Placement: a field with sameRow goes on the row of the one before it, after it
    // (label and control), instead of starting a new row.
    bool sameRow = false;
    QString tip;           // the tooltip of the control and its label
    QStringList options;   // Option: the buttons' captions
    QStringList values;    // Option bound to a text column: the code of each button
    QString labelName;     // the label's objectName when not "lbt" + name.mid(3)
    // The caption is followed by the installation's word for member: an lbtasociado of
    // this variant (prp_numtitulo), named "lbtasociado" + its number in the panel.
    int memberWord = 0;
    QString extra;         // Account: words "desc" (a description box), "plain" (a plain button); Option: "vertical"
    // Account: the search button's objectName when not "cmd" + name.mid(3); Text: the
    // objectName of a button beside the box (none when empty).
    QString buttonName;
    QString otherwise;     // Option with `values`: the code any other stored value shows as
    // The column pair the field takes on its row (0 the first); -1 the next free one. A
    // field with a cell starts a new row unless sameRow, so a table of fields leaves a
    // pair empty where a row has no field of that column.
    int cell = -1;
    // Account with "desc": the description box's objectName when not "txtdes" + name.mid(3).
    QString descriptionName;
    // Amount: a unit shown after the box ("%"); a mask ending in " %" gives "%" itself.
    QString suffix;
    QString labelTip;      // the label's tooltip when it differs from the control's `tip`
    // Check: the caption in a label of its own before the box (with its own tooltip)
    // instead of the box's text.
    bool captionApart = false;
};

class FieldPanel : public QObject {
    Q_OBJECT
public:
    // Builds the fields inside `container` (which gets a grid layout of its own) in
    // `columns` pairs of label and control; `columns` > 1 fills row by row.
    FieldPanel(QWidget* container, const std::vector<Field>& fields, int columns = 1);

    QWidget* container() const { return m_container; }
    QGridLayout* grid() const { return m_grid; }
    // The control of a field (null when the panel has none of that name).
    QWidget* widget(const QString& name) const { return m_controls.value(name); }
    template <class T>
    T* get(const QString& name) const {
        return qobject_cast<T*>(widget(name));
    }
    lbtetiquet* label(const QString& name) const { return m_labels.value(name); }
    // The member word following a field's caption (Field::memberWord), null when none.
    lbtasociado* memberWord(const QString& name) const { return m_words.value(name); }
    // The controls in keyboard order (an account field's button follows its box).
    const QList<QWidget*>& order() const { return m_order; }
    // Chains the keyboard order of the controls, then `after` (e.g. the group's first
    // button).
    void chainTabOrder(QWidget* after = nullptr) const;

    // Typing of bound columns: the metadata of the record, for the columns it names.
    void setColumns(const std::vector<schema::ColumnDef>* columns) { m_defs = columns; }
    const Field* field(const QString& name) const;
    const std::vector<Field>& fieldList() const { return m_fields; }
    // The field bound to a column, by column name (case-insensitive).
    const Field* fieldOfColumn(const QString& column) const;
    QStringList boundColumns() const;
    // The caption of each bound field that has one, by lower-case column name.
    QHash<QString, QString> captions() const;

    // The row's values into the bound controls; columns the row lacks empty the control.
    void read(const Cursor& row) const;
    // One bound control from a value / its value as the column is written.
    void setValue(const QString& column, const Value& v) const;
    Value value(const QString& column) const;
    // The (column, value) pairs of the bound fields: all, or those of `columns` in that order.
    ColumnValues values(const QStringList& columns = {}) const;

    // Every control empty / locked or open; a field's control with its label and extras.
    void clear() const;
    void setAllEnabled(bool enabled) const;
    void setShown(const QString& name, bool shown) const;
    void setFieldEnabled(const QString& name, bool enabled) const;

    // Width of a box that shows `chars` characters of its font.
    static int widthFor(const QWidget* box, int chars);

private:
    QWidget* make(const Field& f, QWidget* parent);
    QWidget* withButton(const Field& f, QWidget* box, QWidget* parent);
    QWidget* withUnit(const Field& f, QWidget* box, const QString& unit, QWidget* parent);
    QHBoxLayout* rowOf(const Field& f, QWidget* box, QWidget* parent);
    const schema::ColumnDef* defOf(const QString& column) const;

    QWidget* m_container;
    QGridLayout* m_grid = nullptr;
    std::vector<Field> m_fields;
    QHash<QString, QWidget*> m_controls;
    QHash<QString, lbtetiquet*> m_labels;
    QHash<QString, lbtasociado*> m_words;
    QHash<QString, QList<QWidget*>> m_extras;
    QHash<QString, QWidget*> m_rows;   // an account field's row (box, button, description)
    QList<QWidget*> m_order;
    const std::vector<schema::ColumnDef>* m_defs = nullptr;
};

// What the keyboard order does with an option group (the group itself takes no focus):
// passes it by (Tab goes from the control before it to the one after it, the options
// stand after everything chained), or enters it in place (its options chained where the
// group stands: Tab stops at the group once, then leaves for the next control).
enum class OptionGroupsInOrder { Passed, Entered };

// The keyboard order of a screen's panels in turn: each panel's controls that take the
// focus, in list order, then `after` (the group's first button, a run button). Gives the
// last control of the panels so chained, for what the screen places after it later
// (null when the panels have none).
//
//   chainPanels({m_filters, m_options}, {CmdImprime, CmdSalir});
QWidget* chainPanels(const std::vector<const FieldPanel*>& panels, const QList<QWidget*>& after = {},
                     OptionGroupsInOrder options = OptionGroupsInOrder::Passed);

// Several panels read and written as one record: the pages and frames of a screen, each
// a FieldPanel, bound to the columns of one row.
//
//   m_form.add(new FieldPanel(page1, kPage1Fields));
//   m_form.add(new FieldPanel(fraIntereses, kInterestFields));
//   m_form.setColumns(&kProductColumns);
//   m_form.read(m_grp->row());   s.vpbc_insertabla = m_form.values(columnList);
class FieldForm {
public:
    void add(FieldPanel* panel);
    const std::vector<FieldPanel*>& panels() const { return m_panels; }
    void setColumns(const std::vector<schema::ColumnDef>* columns);

    QWidget* widget(const QString& name) const;
    template <class T>
    T* get(const QString& name) const {
        return qobject_cast<T*>(widget(name));
    }
    lbtetiquet* label(const QString& name) const;
    FieldPanel* panelOf(const QString& name) const;
    FieldPanel* panelOfColumn(const QString& column) const;
    QStringList boundColumns() const;

    void read(const Cursor& row) const;
    void setValue(const QString& column, const Value& v) const;
    Value value(const QString& column) const;
    // The bound fields' values: all, or those of `columns` in that order (columns no
    // panel binds are left out).
    ColumnValues values(const QStringList& columns = {}) const;
    void clear() const;
    void setAllEnabled(bool enabled) const;
    void setFieldEnabled(const QString& name, bool enabled) const;
    void setShown(const QString& name, bool shown) const;
    // The keyboard order of every panel in turn, then `after` (chainPanels); gives the
    // last control of the panels.
    QWidget* chainTabOrder(QWidget* after = nullptr) const;
    QWidget* chainTabOrder(const QList<QWidget*>& after, OptionGroupsInOrder options = OptionGroupsInOrder::Passed) const;

private:
    std::vector<FieldPanel*> m_panels;
    const std::vector<schema::ColumnDef>* m_defs = nullptr;
};
