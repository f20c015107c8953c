#pragma once
// The catalogue screen of one table with a fixed-width code: a frmsimplenor with the
// maintenance group cmgmantenimie over the table, its boxes built from a field list, the
// code padded with "0" to its width, the required fields, the delete refused while a
// dependent table names the code, the search window and the print of every row. A
// catalogue is one CatalogueSpec; a screen with rules of its own derives and overrides
// the hooks (or the callbacks) it needs.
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
//   - start and every button: the navigation filter (empty, or the spec's fixed one);
//   - row to controls, lock (every field), new (every field emptied and opened, the focus
//     on the code), modify (every field but the code opened, the focus on the first
//     field after it);
//   - leaving the code box: empty shows the spec's empty-code message and keeps the focus;
//     otherwise the code is padded and the other fields open (a screen may refuse the
//     code or cancel the new row instead: emptyCodeLeft, checkCode);
//   - save: an empty or all-zero code is refused ("El Código no puede quedar vacío"), then
//     every required field is checked (one message for all); the code is padded once
//     more; the insert writes `columns` (with the fixed values first), the update the
//     `updateColumns`, the condition is the key of the row shown;
//   - delete: each dependant is read in turn; the first that names the code refuses with
//     the spec's message; a read that fails refuses with the server's error;
//   - search: BUSQUEDAS with the spec's settings; the accepted key is shown;
//   - print: every row of the table into the print cursor, handed to the report object
//     (or the print dialog) with the layout and the screen's name; no row, or a failed
//     read, shows the print failure message instead.
#include "FieldPanel.h"
#include "frmsimplenor.h"

#include "clases/maintenance/MaintenanceCallbacks.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"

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
    int fieldColumns = 1;           // label-control pairs per row of the frame
    // The record's metadata, typing the values read and written (texts trimmed, a combo
    // with nothing chosen written as ''); null: the controls' own values.
    const std::vector<schema::ColumnDef>* columnDefs = nullptr;
    QStringList columns;            // read and inserted, in order; empty: the fields' columns
    QStringList updateColumns;      // what the update assigns
    QStringList requiredColumns;    // besides the code
    QString descritabla;            // propdescritabla
    QString generotabla;            // propgenerotabla ("F", or empty)
    CatalogueMessage emptyCode{QStringLiteral("El Código no puede quedar vacío"), QStringLiteral("Mensaje del sistema")};
    CatalogueMessage missing{QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar"),
                             QStringLiteral("Falta Información")};
    std::vector<CatalogueDependant> dependants;
    CatalogueMessage refusal;
    BusquedaSpec search;            // prp_nombtabla empty: no search
    // Print: the cursor's name, the layout and the failure message; no layout: the
    // print button is hidden.
    QString printCursor;
    QString printLayout;
    bool printThroughDialog = false;   // param_impresion instead of Prints_Reportes
    CatalogueMessage printFailure;
};

// The four print failure messages of the catalogues (two lines each).
namespace catalogue {
QString printFailureA();
QString printFailureB();
QString printFailureC();
QString printFailureD();
}  // namespace catalogue

class CatalogueScreen : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit CatalogueScreen(CatalogueSpec spec, QWidget* parent = nullptr);

    const CatalogueSpec& spec() const { return m_spec; }
    cmgmantenimie* grp() const { return m_grp; }
    FieldPanel* fields() const { return m_fields; }
    template <class T>
    T* control(const QString& name) const {
        return m_fields->get<T>(name);
    }
    // The code as stored: trimmed and padded; empty stays empty.
    QString code() const;
    QWidget* codeBox() const;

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
    // Hooks for catalogues with rules of their own. Each default does nothing or agrees.
    // More save checks, after the required fields (false refuses; show your message).
    virtual bool moreSaveChecks() { return true; }
    // More delete checks, after the dependants.
    virtual bool moreDeleteChecks() { return true; }
    // What leaving the code box does with the code: accept it (the other fields open),
    // refuse it (the focus stays; the hook has shown why) or cancel the new row (as the
    // cancel button does; the hook has shown why, if anything).
    enum class CodeOutcome { Accept, Refuse, CancelNew };
    // The code box left empty: by default the spec's empty-code message, and the focus stays.
    virtual CodeOutcome emptyCodeLeft();
    // The code typed, padded by then: by default accepted.
    virtual CodeOutcome checkCode(const QString& code) { return CodeOutcome::Accept; }
    // After the code box was left with a code that was accepted (the other fields open).
    virtual void codeAccepted() {}
    // The search's settings at the moment of the search (default: the spec's).
    virtual BusquedaSpec searchSpec() const { return m_spec.search; }
    // Runs the check of the dependants; 0 none names the code, 1 one does, -1 a read failed
    // (its error shown).
    int dependantsOf(const QString& code) const;
    void refuse(const CatalogueMessage& m) const;

    shacuadro3* frame() const { return m_frame; }

private:
    bool leaveCode();
    bool apply(CodeOutcome outcome);
    SqlFilter fixedFilter() const;

    CatalogueSpec m_spec;
    cmgmantenimie* m_grp = nullptr;
    shacuadro3* m_frame = nullptr;
    FieldPanel* m_fields = nullptr;
};
