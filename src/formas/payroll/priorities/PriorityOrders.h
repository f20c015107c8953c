#pragma once
// The order of priority among credit lines and savings products by which payments are
// applied, kept per employer (plpriorida, with the guarantee kinds per employer and line
// in plpriorgar) and per member (plprioraso), as the two priority screens load, save and
// print it.
//
// The candidates are every credit line (kind "CR", crcodlinea) and every savings product
// (kind "PR", decdeducci) not yet in the order; a member's only while the member holds
// them: a line with a loan of a balance above 0, a product with an instance in term. The
// stored order is read by position, each item described by its candidate (30
// characters, blank when the line or product is gone) and never filtered.
//
// A save rewrites the order in one transaction: every row deleted, then the items from
// the top at positions "001" on, a code met again skipped with its position unused; a
// credit line entering an employer's order with no guarantee kinds gets the four default
// ones (1 "PRE", 2 "FID", 3 "HIP", 4 "OTR"). Every statement is checked: the first
// failure rolls back and leaves the stored order as it was.
#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace payroll {

struct PriorityItem {
    QString kind;         // "CR" credit line, "PR" savings product
    QString description;
    QString code;         // without blanks
};

class PriorityOrders {
public:
    explicit PriorityOrders(Connection& c) : m_c(c) {}

    struct Lists {
        bool ok = false;
        QString message;   // the read that failed, as the user reads it
        std::vector<PriorityItem> candidates, order;
    };
    struct MemberLists : Lists {
        bool exists = false;
        QString name;      // the three pieces of cnombreaso joined by single blanks
    };
    struct Result {
        bool ok = false;
        QString message;
    };

    // The employer's lists: every line and product as candidates.
    Lists loadEmployer(const QString& employer);
    // The member's name and lists; `workingDate` decides which instances are in term. A
    // member that does not exist answers ok with exists false and empty lists.
    MemberLists loadMember(const QString& member, const QDate& workingDate);

    // `screen` names the screen in the audit line.
    Result saveEmployer(const QString& employer, const std::vector<PriorityItem>& order, const QString& screen);
    Result saveMember(const QString& member, const std::vector<PriorityItem>& order, const QString& screen);

    // curPrioridad: one row per item of the order in list order: prioridad (the position
    // without zeros), tipo, codigo, descripci (the first 30 characters of the description,
    // trimmed).
    static Cursor printCursor(const std::vector<PriorityItem>& order);

    static const QString& candidatesReadFailed();   // "No fue posible consultar los productos y créditos."
    static const QString& orderReadFailed();        // "No fue posible consultar la tabla de prioridades."

private:
    enum class Owner { Employer, Member };
    bool readCandidates(std::vector<PriorityItem>* out);
    bool readOrder(Owner owner, const QString& key, std::vector<PriorityItem>* out);
    Lists load(Owner owner, const QString& key);
    Result save(Owner owner, const QString& key, const std::vector<PriorityItem>& order, const QString& screen);
    Connection& m_c;
};

}  // namespace payroll
