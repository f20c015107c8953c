#pragma once
// The order of priorities of a member (plprioraso): leaving the member-id box txtidasoci
// shows the member's name (txtnombasoci) and loads the lists: the credit lines the member
// has a loan with a balance on and the products with an instance in term, not yet in the
// order, as candidates, and the member's stored order. The search button cmdbuscaasoci
// opens the member search. Candidates may be left out of the save. The print is
// PLREPRIOAS.
#include "PriorityScreen.h"

class QLineEdit;
class QPushButton;
class lbtasociado;
class txttexcarc;

class plprioraso : public payroll::PriorityScreen {
    Q_OBJECT
public:
    explicit plprioraso(QWidget* parent = nullptr);

    // Empties both lists, from the last item to the first.
    void borrarlistas();
    // Loads both lists for the member in the id box; false when the member does not exist.
    bool llenarlistas();
    // The member search; true when a member was chosen.
    bool searchMember();

protected:
    bool init() override;
    bool save(const std::vector<payroll::PriorityItem>& order) override;
    QString printLayout() const override { return QStringLiteral("PLREPRIOAS"); }
    ReportVariables printVariables() const override;

private:
    lbtasociado* m_word;
    txttexcarc* txtidasoci;
    QLineEdit* txtnombasoci;
    QPushButton* m_search;
    QString m_member;   // the member whose lists are shown
};
