#pragma once
// What the screens of a credit line's ranges share (the rate ranges crfptiptas, the time
// increments crfptiempo): a catalogue screen on cmgmantenimie that works on one chosen
// line at a time.
//
// - The line is chosen by its code (padded with "0" to ten; a code the lines read at
//   opening lack is refused with "No existe código de línea" and the focus stays) or
//   from the list of lines (description and code). Choosing it enables the group's
//   buttons (statbotonera "A"), binds the navigation to the line (a bound SqlFilter,
//   set again before every button from the code box) and shows the line's first row.
//   The line is locked while a row is new or modified.
// - A new row proposes the line's highest consecutive plus one, four digits. The save
//   claims the line's row first, inside its transaction, so two saves on one line wait
//   for each other; a new row then takes the consecutive again, and the range is tested
//   there against the line's other rows (LineRangeRules): any meeting, bounds included,
//   is refused with its message and the row stays in edit.
// - The search is BUSQUEDAS over the range table joined to the lines; the row accepted
//   (line and consecutive) is shown and its line chosen. After a delete the line's
//   remaining rows are read again. The print reads every row of every line and goes
//   through Prints_Reportes.
//
// Controls (objectName): txtccodigolin (the line's code), cmbccodigolin (the list of
// lines), the screen's own fields, cmgmantenimie1.
#include "LineRangeRules.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "clases/search/BUSQUEDAS.h"

#include <utility>

class cmbingrsql;
class cmgmantenimie;
class txttexcarc;

class LineRangeScreen : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    // An amount box of the range page: its name, caption, mask and bound column.
    static Field amountField(const char* name, const QString& caption, const char* mask, const char* column) {
        return Field{QString::fromLatin1(name), caption, FieldKind::Amount, 0, QString::fromLatin1(mask),
                     QString::fromLatin1(column)};
    }
    struct Settings {
        credit::ranges::RangeTable table;
        QStringList columns;          // the group's column list
        QString description;          // the record's description and its gender
        QString gender;
        QString linesCursor;          // the lines read at opening, and their columns
        QStringList lineColumns;
        QString listCaption;          // the caption of the list of lines
        credit::ranges::RangeTexts texts;
        BusquedaSpec search;          // prp_campollave: the consecutive
        QString printCursor;          // the print's cursor, statement, layout and refusal
        QString printSql;
        QString layout;
        QString printRefusal;
        // statbotonera with any state but "A" leaves the search button as it is (else it
        // disables it with the others).
        bool searchKeepsState = false;
    };

    cmgmantenimie* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    txttexcarc* lineBox() const { return m_lineBox; }
    cmbingrsql* lineList() const { return m_lineList; }
    // The chosen line's code (the code box); empty when none is chosen.
    QString line() const;
    // A column of the chosen line's row among the lines read at opening.
    Value lineValue(const QString& column) const;
    bool lineFlag(const QString& column) const;

    // "A" enables the group's first, previous, next, last, new, modify, delete, search
    // and print buttons; any other state disables them (see searchKeepsState).
    void statbotonera(const QString& state);
    // The navigation bound to the chosen line and its first row shown.
    void filtrardatos();
    // Chooses a line by its code: false (with the message) when the lines lack it.
    bool chooseLine(const QString& code);

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    void met_ejecpostbor() override;
    void onSearch() override;
    void onPrint() override;

protected:
    LineRangeScreen(Settings settings, QWidget* parent);
    // Lays out the line's frame, the screen's fields (one panel per frame, in order)
    // and the group; call once from the constructor.
    void build(const std::vector<std::vector<Field>>& frames);
    bool load() override;
    bool init() override;

    // The lines could not be read at opening: true lets the screen open (with no line).
    virtual bool linesUnreadable() { return true; }
    // A line was chosen, before its first row is shown (lists that depend on it).
    virtual void prepareLine() {}
    // A code typed was not found among the lines.
    virtual void lineUnknown() {}
    // After the line is chosen and its row shown (buttons that depend on the line).
    virtual void lineShown() {}
    // The range typed (initial, final) and the consecutive of the row in edit.
    virtual std::pair<Decimal, Decimal> typedRange() const = 0;
    virtual QString consecutiveShown() const = 0;
    // Inside the save's transaction, after the range checks (the screen's own reads).
    virtual bool moreInsideSave(SaveStatement&, MaintenanceAction) { return true; }

    // Whether the group's current row belongs to the chosen line.
    bool showsLineRow() const;
    // The line's next consecutive, or empty (with the server's error shown) when it
    // cannot be read.
    QString proposeConsecutive();
    // The line box and the list open (browsing) or locked (editing).
    void setLineOpen(bool open);
    const Settings& settings() const { return m_settings; }

    FieldForm m_form;

private:
    bool leaveLineBox();
    void listChosen();
    void showLine(const QString& code, const Params& key);
    void searchWhileNoLine();

    Settings m_settings;
    cmgmantenimie* m_grp = nullptr;
    txttexcarc* m_lineBox = nullptr;
    cmbingrsql* m_lineList = nullptr;
    QString m_chosen;   // the line whose rows are shown
};
