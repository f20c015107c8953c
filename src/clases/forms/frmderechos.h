#pragma once
// The two-list screen: assigns items of an origin table to a master row through a detail
// table, on a cmgmantedetalle group (Cmgmantedetalle1).
//
// The screen sets the origin (prp_tablaorigen, prp_campoorigen = code and description
// columns, prp_ordenorigen, prp_condicionorigen, prp_rel_origendetalle = the detail column
// holding the origin key) and, on the group, the master (propnombretabla, propcampostabla,
// prop_ordentabla, propdescritabla) and the detail (prp_nomtabladet, prp_camptabldet,
// prp_curdetalles). The master's code is its key column, its description the first other
// column of propcampostabla; the detail's master column is the column of prp_camptabldet
// that is not prp_rel_origendetalle. Where the master's code alone does not identify it
// in the detail table, prp_condiciondetalle gives the fixed values of the further detail
// columns that do: the assigned items are read under them, the save and the delete
// replace only the lines that carry them, and every line inserted is written with them.
//
// Controls: txtcodigo and txtdetalle (the master), lstdisponibles (origin rows that meet
// the condition and are not assigned), lstderecho (the assigned ones), cmdpasauno and
// cmdpasatodos (to the right), cmdquitauno and cmdquitatodos (back to the left; a screen
// may refuse a removal in canRemove), optorden (1 by code with the code in list column 1,
// 2 by description with the code in list column 2), and labels lblcodigo, lbldetalle,
// lbldisponibles, lblderecho. Items move only while editing. Save (through the group)
// replaces the master's detail rows by the right list in one transaction; the master row
// is written only on new (code and description).
//
// The class implements the group's callbacks; a screen overrides them and calls the
// class's own.
#include "frmsimplenor.h"

#include "clases/maintenance/MaintenanceCallbacks.h"

#include <QHash>
#include <QList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class cmgmantedetalle;

class frmderechos : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit frmderechos(QWidget* parent = nullptr);

    // The origin.
    QString prp_tablaorigen;
    QStringList prp_campoorigen;      // code column, description column
    QString prp_ordenorigen;
    SqlFilter prp_condicionorigen;    // the origin rows offered; empty for all
    QString prp_rel_origendetalle;
    // Fixed values of further detail columns that identify the master with its code.
    ColumnValues prp_condiciondetalle;

    cmgmantedetalle* group() const { return m_group; }

    // 1 by code, 2 by description.
    int optorden() const { return m_order; }
    void setOptorden(int order);

    // Codes in each list, in the order shown.
    QStringList availableCodes() const;
    QStringList assignedCodes() const;

    // Shows the master whose key is `key` (the first when empty) with its lines.
    bool met_ingredatbus(const Params& key = {});
    // The right list into prp_curdetalles, the rows the save inserts.
    void met_actcuenlist();

    // Moves, as the four buttons do (only while editing).
    void moveToAssigned(bool all);
    void moveToAvailable(bool all);

    // Callbacks of the group.
    void met_actuobjssql() override;
    void met_actudetalle() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_actudetasql(const Cursor& lines, int row, ColumnValues& values) override;

protected:
    // A screen's check before items go back to the left list.
    virtual bool canRemove(const QStringList& codes) { return true; }

    QLabel* lblcodigo;
    QLabel* lbldetalle;
    QLabel* lbldisponibles;
    QLabel* lblderecho;
    QLineEdit* txtcodigo;
    QLineEdit* txtdetalle;
    QTreeWidget* lstdisponibles;
    QTreeWidget* lstderecho;
    QPushButton* cmdpasauno;
    QPushButton* cmdpasatodos;
    QPushButton* cmdquitauno;
    QPushButton* cmdquitatodos;
    QGroupBox* optordenBox;

private:
    struct Item {
        QString code;
        QString description;
    };
    QString masterCodeColumn() const;
    QString masterDescriptionColumn() const;
    QString detailMasterColumn() const;
    Value masterKey() const;
    bool originReady(QString* problem);
    bool loadLists(const Value& master);
    void render();
    void renderList(QTreeWidget* list, QList<Item>& items);
    void setEditing(bool editing);
    static int indexOf(const QList<Item>& items, const QString& code);

    cmgmantedetalle* m_group;
    QButtonGroup* m_orderButtons;
    QList<Item> m_available;
    QList<Item> m_assigned;
    QHash<QString, QStringList> m_columns;
    int m_order = 1;
    bool m_editing = false;
};
