#pragma once
// The catalogue screen of one table with a fixed-width code: a screen with the
// maintenance group cmgmantenimie over the table, its boxes built from a field list, the
// code padded with "0" to its width, the required fields, the delete refused while a
// dependent table names the code, the search window and the print of every row. A
// catalogue is one CatalogueSpec; a screen with rules of its own derives and overrides
// the hooks (or the callbacks) it needs. CatalogueScreen is the plain screen
// (frmsimplenor), CatalogueDialog the same catalogue on the secondary screen class
// (frmformsimple).
//
//   CatalogueSpec s;
//   s.screen = "asfpestado"; s.table = "asestadoci"; s.keyColumn = "cestadociv"; s.keyWidth = 2;
//   s.fields = {{"txtcestadociv", "Código del Estado Civil:", FieldKind::Text, 2, {}, "cestadociv"},
//               {"txtcnombestci", "Descripción del Estado Civil:", FieldKind::Text, 30, {}, "cnombestci"}};
//   s.updateColumns = {"cnombestci"};
//   s.dependants = {{"asmaestras", "cestadociv"}};  s.refusal = {"El Estado Civil no puede ser borrado", ...};
//   registry.add({"asfpestado", ..., [](auto&) { return new CatalogueScreen(civilStates()); }});
//
// The cycle, as every catalogue of the system runs it:
//   - opening: the catalogue's lists are filled (a failed read shows the server's error
//     and the screen does not open);
//   - start and every button: the navigation filter (empty, or the catalogue's fixed one);
//   - row to controls, lock (every field), new (every field emptied and opened, the focus
//     on the code), modify (every field but the code opened, the focus on the first
//     field after it);
//   - leaving the code box: empty shows the catalogue's empty-code message and keeps the focus
//     (or, with padEmptyCode, becomes all zeros, which the save refuses); otherwise the
//     code is padded, the other fields open (unless opensFieldsOnCode is false) and the
//     screen may refuse the code or cancel the new row instead (emptyCodeLeft, checkCode); a field of leaveRequired may not be
//     left empty either;
//   - save: firstSaveChecks() (a look-up that must come first), then the code
//     (codeAtSave: an empty or all-zero code refused with the empty-code message, or an
//     empty code refused as a missing field), then every required field (one message for
//     all), then each of `requiredEach` with its own message and focus, then
//     moreSaveChecks(); the code is padded once more; the insert writes `columns` (with
//     the fixed values first), the update the `updateColumns`, each value from
//     columnValue() (a bound field's value unless the screen says otherwise), the
//     condition is the key of the row shown;
//   - delete: each dependant is read in turn; the first that names the code refuses with
//     the catalogue's message; a read that fails refuses with the server's error (and the
//     catalogue's message too with `refuseOnFailedRead`);
//   - search: BUSQUEDAS with the catalogue's settings; the accepted key is shown;
//   - print: every row of the table into the print cursor (in the screen's set of
//     cursors), handed to the report object (or the print dialog) with the layout and the
//     screen's name; no row, or a failed read, shows the print failure message instead.
//   - print: the print columns of every row, in the print order, into the print cursor,
//     handed to the report object (or the print dialog) with the layout and the screen's
//     name; no row, or a failed read, shows the print failure message instead. Without a
//     layout the print button is hidden, or runs the group's own listing (groupPrint).
//
// Options most catalogues of one area share:
//   - padEmptyCode: leaving the code box only pads it, so that an empty box reads as all
//     zeros (refused at save); the other fields keep their state;
//   - lockedFields: fields never opened (dates, a description looked up);
//   - createdColumn / modifiedColumn: a new row shows today in both; modify sets the
//     modification date to today, and the creation date when the row has none;
//   - newValues: what a new row shows instead of empty fields;
//   - more frames of fields below the first (addPanel), read and written as one record.
#include "FieldPanel.h"
#include "frmformsimple.h"
#include "frmsimplenor.h"

#include "clases/maintenance/MaintenanceCallbacks.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class cmgmantenimie;
class shacuadro3;

struct CatalogueMessage {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Information;
};

struct CatalogueDependant {
    QString table;
    QString column;
};

// A field that may not be left empty: leaving it empty shows the message and keeps the
// focus there.
struct CatalogueLeaveCheck {
    QString column;
    CatalogueMessage message;
};

// A field the save requires, with its own message; the focus goes to it.
struct CatalogueRequired {
    QString column;
    CatalogueMessage message;
};

// A list box (a Combo field) filled once when the screen opens: the rows of `sql`, showing
// `shown` and standing for `bound`. The statement is the screen's own text.
struct CatalogueList {
    QString field;
    QString sql;
    QStringList shown;
    QString bound;
};

// What the save says of an empty code.
enum class CatalogueCodeRule {
    Refused,    // an empty or all-zero code: the empty-code message
    Required,   // an empty code: the missing-fields message (an all-zero code is a code)
};

struct CatalogueSpec {
    QString screen;                 // the screen's name (objectName, print, audit)
    QString caption;                // the title until the option's caption is given
    QString table;
    QString keyColumn;              // the code
    int keyWidth = 0;               // padded with "0" on the left to this width; 0: not padded
    // A fixed part of the key and of every row this screen sees (a kind of a shared code
    // table): written first in every insert, ANDed into navigation, condition and search.
    ColumnValues fixedColumns;
    std::vector<Field> fields;      // the code's field first
    QStringList columns;            // read and inserted, in order; empty: the fields' columns
    QStringList updateColumns;      // what the update assigns
    QStringList requiredColumns;    // besides the code
    QString descritabla;            // propdescritabla
    QString generotabla;            // propgenerotabla ("F", or empty)
    CatalogueMessage emptyCode{QStringLiteral("El Código no puede quedar vacío"), QStringLiteral("Mensaje del sistema")};
    CatalogueMessage missing{QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar"),
                             QStringLiteral("Falta Información")};
    CatalogueCodeRule codeAtSave = CatalogueCodeRule::Refused;
    // Leaving an empty code box fills it with zeros and shows nothing (the save then
    // refuses it under CatalogueCodeRule::Refused).
    bool padEmptyCode = false;
    bool opensFieldsOnCode = true;  // leaving the code box opens the other fields
    int panelColumns = 1;           // pairs of label and control per row of the panel
    std::vector<CatalogueLeaveCheck> leaveRequired;
    std::vector<CatalogueList> lists;
    std::vector<CatalogueRequired> requiredEach;   // after requiredColumns, in order
    std::vector<CatalogueDependant> dependants;
    CatalogueMessage refusal;
    bool refuseOnFailedRead = false;   // a failed dependant read also shows `refusal`
    BusquedaSpec search;            // prp_nombtabla empty: no search
    // Print: the cursor's name (in the screen's set of cursors), the columns and order
    // read (empty: every column, by the key), the layout and the failure message; no
    // layout: the print button is hidden, unless the group prints its own listing
    // (groupPrint) or the screen prints by an action of its own (printsOwn, onPrint).
    bool printsOwn = false;
    QString printCursor;
    QStringList printColumns;
    QString printOrder;
    QString printLayout;
    // Without a layout: the maintenance group's own print (a plain listing of the table's
    // columns, MaintenanceGroup::met_imprimelista) instead of a hidden print button.
    bool groupPrint = false;
    bool printThroughDialog = false;   // param_impresion instead of Prints_Reportes
    CatalogueMessage printFailure;
    // The screen is a form set (a FormGroup of its own); its forms work in the
    // application's shared set of cursors when sharedSession is set, closing with the
    // screen only the cursors they declared.
    bool formSet = false;
    bool sharedSession = false;

    QStringList lockedFields;       // field names never opened
    QString createdColumn;          // stamped as described above; empty: none
    QString modifiedColumn;
    ColumnValues newValues;         // a new row's values besides empty ones
    QStringList untrimmedColumns;   // texts written as typed (trailing blanks still go)
    // The record's column metadata, typing the values the fields read and write.
    const std::vector<schema::ColumnDef>* columnDefs = nullptr;
};

// The four print failure messages of the catalogues (two lines each).
namespace catalogue {
QString printFailureA();
QString printFailureB();
QString printFailureC();
QString printFailureD();
}  // namespace catalogue

// The catalogue over either screen class; instantiated for frmsimplenor and frmformsimple.
template <class Form>
class CatalogueForm : public Form, public MaintenanceCallbacks {
public:
    explicit CatalogueForm(CatalogueSpec spec, QWidget* parent = nullptr);

    const CatalogueSpec& spec() const { return m_spec; }
    cmgmantenimie* grp() const { return m_grp; }
    FieldPanel* fields() const { return m_fields; }
    // Every frame of fields, the first included.
    const FieldForm& form() const { return m_form; }
    template <class T>
    T* control(const QString& name) const {
        return m_form.get<T>(name);
    }
    // The code as stored: trimmed and padded; empty stays empty.
    QString code() const;
    QWidget* codeBox() const;

    // The form set's loader: shows the row of this code (of the fixed kind), the first
    // row above it when there is none, the first row for an empty code.
    void met_ingredatbus(const Value& code);

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;
    void onPrint() override;

protected:
    // Fills the catalogue's lists; false (the server's error shown) when one cannot be read.
    bool load() override;

    // Hooks for catalogues with rules of their own. Each default does nothing or agrees.
    // Save checks before the code's (a duplicate look-up that comes first).
    virtual bool firstSaveChecks() { return true; }
    // More save checks, after the required fields (false refuses; show your message).
    virtual bool moreSaveChecks() { return true; }
    // More delete checks, after the dependants.
    virtual bool moreDeleteChecks() { return true; }
    // What leaving the code box does with the code: accept it (the other fields open),
    // refuse it (the focus stays; the hook has shown why) or cancel the new row (as the
    // cancel button does; the hook has shown why, if anything).
    enum class CodeOutcome { Accept, Refuse, CancelNew };
    // The code box left empty: by default the catalogue's empty-code message, and the focus stays.
    virtual CodeOutcome emptyCodeLeft();
    // The code typed, padded by then: by default accepted.
    virtual CodeOutcome checkCode(const QString& code) { return CodeOutcome::Accept; }
    // After the code box was left with a code that was accepted (the other fields open).
    virtual void codeAccepted() {}
    // The value written for a column of the insert or update: by default the key padded
    // and the bound field's value (texts trimmed unless untrimmed); a screen overrides it
    // for columns that no one field holds (a pair of flags set by one option group, a
    // time stamp of the save).
    virtual Value columnValue(const QString& column) const;
    // The search's settings at the moment of the search (default: the catalogue's).
    virtual BusquedaSpec searchSpec() const { return m_spec.search; }
    // The value a column is checked and written with (default: its field's).
    virtual Value fieldValue(const QString& column) const;
    // Runs the check of the dependants; 0 none names the code, 1 one does, -1 a read failed
    // (its error shown).
    int dependantsOf(const QString& code) const;
    void refuse(const CatalogueMessage& m) const;
    // Gives a box the check that runs when the user leaves it.
    static void setLeaveCheck(QWidget* box, std::function<bool()> check);
    // The date of the stamps: the workstation's current date.
    virtual QDate today() const;
    // The date stamps of modify: the modification date today, the creation date too when
    // the row has none (met_actuobjsmod does it; for screens that replace it).
    void stampModified();

    shacuadro3* frame() const { return m_frame; }
    // A frame of more fields below the others (`frameName` its objectName), part of the
    // record and of the keyboard order.
    FieldPanel* addPanel(const std::vector<Field>& fields, const QString& frameName, int columns = 1);

private:
    bool leaveCode();
    bool apply(CodeOutcome outcome);
    SqlFilter fixedFilter() const;
    Params fullKey(const Value& code) const;
    bool isLocked(const Field& f) const;
    void chainKeyboard();

    CatalogueSpec m_spec;
    cmgmantenimie* m_grp = nullptr;
    shacuadro3* m_frame = nullptr;
    FieldPanel* m_fields = nullptr;
    FieldForm m_form;
    class QVBoxLayout* m_layout = nullptr;
    int m_panels = 1;
};

extern template class CatalogueForm<frmsimplenor>;
extern template class CatalogueForm<frmformsimple>;

class CatalogueScreen : public CatalogueForm<frmsimplenor> {
    Q_OBJECT
public:
    explicit CatalogueScreen(CatalogueSpec spec, QWidget* parent = nullptr);
};

class CatalogueDialog : public CatalogueForm<frmformsimple> {
    Q_OBJECT
public:
    explicit CatalogueDialog(CatalogueSpec spec, QWidget* parent = nullptr);
};
