#pragma once
// "Solicitudes x Status": the report of loan requests of the current or the history
// table, filtered by any of thirteen filters (LoanRequestReport's table of descriptors),
// sorted on a fixed column in either direction, detailed (with the comment) or summary,
// printed with crresolxst through the print dialog. The member search window crbusasoci
// is shown on demand for the member id and name inputs, the report window disabled
// meanwhile.
//
// Controls: check1 .. check14, the inputs of each filter (LoanRequestReport.h), the
// labels lbtde<n> / lbta<n> of a range, cmdbusca1 .. cmdbusca4, cmborden, opgorden
// (1 "Asendente", 2 "Desendente"), opgtipo (1 "Detallado", 2 "Resumido"), opgtabla
// (1 "Actual", 2 "Historica"), botonimpresora, cmdsalir.
#include "LoanRequestReport.h"
#include "clases/forms/frmsimplenor.h"

#include <QHash>
#include <memory>

class checkboxqx;
class frmbusquesql;
class optiongroupqx;
class QComboBox;
class QPushButton;

class crfrsolxst : public frmsimplenor {
    Q_OBJECT
public:
    explicit crfrsolxst(QWidget* parent = nullptr);
    ~crfrsolxst() override;

    frmbusquesql* memberSearch() const { return m_search.get(); }
    checkboxqx* check(int n) const { return m_checks.value(n); }
    // The choices the screen holds now, as the report reads them.
    credit::requests::Choices choices() const;
    // The report: the statement into CurSolicitud_0180, then the print dialog or the
    // no-data message.
    void printReport();
    // Opens the member search for input 1 .. 4 (first id, second id, first name, second
    // name).
    void openSearch(int input);
    int vpbn_buscar_0180 = 0;
    int vlcn_modorepor = 2;   // 1 detailed, 2 summary

protected:
    bool load() override;
    bool init() override;
    void unload() override;

private:
    void buildFilters(class QGridLayout* grid);
    void switched(int check);
    void switchOff(int check);
    void noFilter();
    bool checkRange(int check);
    bool lookUpMember(int input);
    void picked(const Value& key);
    QWidget* inputOf(int input) const;

    QHash<int, checkboxqx*> m_checks;
    QHash<QString, QWidget*> m_inputs;
    QHash<int, QList<QWidget*>> m_labels;        // "De:" and "a:" of a range
    QPushButton* m_searchButtons[4] = {};
    QComboBox* m_order = nullptr;
    optiongroupqx* m_direction = nullptr;
    optiongroupqx* m_kind = nullptr;
    optiongroupqx* m_table = nullptr;
    std::unique_ptr<frmbusquesql> m_search;
    bool m_resetting = false;
};
