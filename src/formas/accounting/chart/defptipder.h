#pragma once
// "Anexo de Rangos Contables": annexes of kind "1" with lists of account ranges, kept in
// coanexoran (kind, code, range key in canexorang). The form FrmAnexRan holds the
// maintenance group; the look-up FrmBusqAne (frmbusquesql) is hidden until the search
// button is pressed, and keeps FrmAnexRan disabled while it is shown.
//
// Controls (objectName: what it holds):
//   txtcodanex     "Código de Anexo:", up to three digits; locked but for a new annex
//   txtdescrip     "Descripción:", up to 50 characters
//   lstcuengen     "Rangos Disponibles": the ranges not in the annex (key, description)
//   lstcuenane     "Rangos Seleccionados": the ranges in the annex
//   CmdIncluye, CmdIncluTod, CmdElimina, CmdElimiTod   one in, all in, one out, all out
//   opgtipoord     order of both lists: 1 "Rango" (by key), 2 "Descricpión"
//   Cmgmantedetalle1  the maintenance group
// Ranges move only while the lists may be changed (new and modify); the order may be
// changed while browsing too. Every range of corangos is read once, at start, into
// currangosc; the lists are built from it.
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

#include <QList>
#include <memory>

class AnnexRangeGroup;
class QPushButton;
class QTreeWidget;
class frmbusquesql;
class lbtetiquet;
class optiongroupqx;
class shacuadro3;
class txttexcarc;

class defptipder : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit defptipder(QWidget* parent = nullptr);
    ~defptipder() override;

    AnnexRangeGroup* grp() const { return m_grp; }
    frmbusquesql* lookup() const { return m_lookup.get(); }

    // Range keys in each list, in the order shown.
    QStringList availableKeys() const;
    QStringList selectedKeys() const;

    // Formset methods.
    void met_actualistas();     // every range available, none selected, order 1
    void met_ordenlistas();     // both lists rebuilt in the order chosen
    void met_actcuenlist();     // the selected ranges into curcuencat
    // Shows the annex of kind "1" whose key (kind, code) is `key`, the first when empty.
    bool met_ingredatbus(const Params& key = {});

    // The moves, as the four buttons do (only while the lists may be changed).
    void includeOne();
    void includeAll();
    void removeOne();
    void removeAll();
    // The order option chosen (1 by key, 2 by description).
    void chooseOrder(int order);

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_actudetalle() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_actudetasql(const Cursor& lines, int row, ColumnValues& values) override;
    void met_imprimedats() override;
    void onSearch() override;

protected:
    bool load() override;
    bool init() override;
    void unload() override;

private:
    struct RangeItem {
        QString key;
        QString description;
    };
    void buildControls();
    void buildLookup();
    void renderLists();
    void renderList(QTreeWidget* list, QList<RangeItem>& items);
    void setListsEditable(bool editable);
    void setOrderState(int chosen, int listed);
    // The Valid of the code box: a new code must not be used by an annex of kind "1".
    bool validCode();
    // The description of the annex of kind "1" with `code` into *description; 1 when it
    // exists, 0 when not, -1 when the read failed (the error is shown).
    int existingAnnex(const QString& code, QString* description);
    void refuseExistingCode(const QString& code, const QString& description);
    QString shownCode() const;
    static QString itemKey(const QTreeWidget* list);

    AnnexRangeGroup* m_grp = nullptr;
    std::unique_ptr<frmbusquesql> m_lookup;
    shacuadro3* shacuadro31 = nullptr;
    lbtetiquet* lbtcodanex = nullptr;
    lbtetiquet* lbtdescrip = nullptr;
    lbtetiquet* lbtcuengen = nullptr;
    lbtetiquet* lbtcuenane = nullptr;
    txttexcarc* txtcodanex = nullptr;
    txttexcarc* txtdescrip = nullptr;
    QTreeWidget* lstcuengen = nullptr;
    QTreeWidget* lstcuenane = nullptr;
    QPushButton* CmdIncluye = nullptr;
    QPushButton* CmdIncluTod = nullptr;
    QPushButton* CmdElimina = nullptr;
    QPushButton* CmdElimiTod = nullptr;
    optiongroupqx* opgtipoord = nullptr;

    QList<RangeItem> m_available;
    QList<RangeItem> m_selected;
    // The state the formset keeps in its public variables (vpbl_actilistas,
    // vpbn_tipordlist, vpbn_validorden).
    bool m_listsEditable = false;
    int m_chosenOrder = 1;
    int m_listedOrder = 1;
    // The code being saved, for the lines' values.
    QString m_savedCode;
};
