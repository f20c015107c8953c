#pragma once
// What the user chose on the member listing, as plain values: the ticked boxes, the
// chosen rows of each filter list, the ranges, the choice lists and code boxes, the
// order and the output options. The screen fills it from its controls; the query, the
// lines and the exports read only this.
#include "MemberListingBoxes.h"

#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>

namespace members::listing {

struct DateRange {
    QDate from;
    QDate to;
    bool marked = false;   // the filter's button is red: a range was chosen
};

struct ListingChoices {
    QSet<QString> ticked{QStringLiteral("Check1"), QStringLiteral("Check2")};
    // The chosen codes of a filter list, by list ("List5", "List_Subsidio"; "List2" the letters).
    std::map<QString, QStringList> lists;
    // The date ranges, by box ("Check8").
    std::map<QString, DateRange> dates;
    int ageFrom = 0, ageTo = 0;
    Decimal grossMin = 0, grossMax = 999999999, netMin = 0, netMax = 999999999;
    QString sex;                 // "M", "F" or empty
    QString shift = QStringLiteral("-6");
    QString line;                // the production line chosen (its list's first at opening)
    QString contract = QStringLiteral("-6");
    // The choice lists read only with their red button: by box ("chkzonas").
    std::map<QString, QString> marked;
    QString division, department, subDepartment;   // the search filters' codes
    QString zone;                // the zone picker's code (txtcodigo)
    QString province, canton, district;   // client 0114's combos: the codes chosen
    QString provinceName, cantonName, districtName;
    QString childrenOperator = QStringLiteral("=");
    int children = 0;
    QString bank = QStringLiteral("00");
    QString procedure;           // collection procedure kind of chktramite
    QDateTime closingDate;       // of chkhistoricos
    qint64 acta = 0;
    QString cardDelivered;       // client 0220: "S", "N" or empty
    QString cardNumber;          // clients 0424, 0379, 0444
    QString order1, order2;      // member columns
    bool exportSheet = false, raffle = false, flatText = false, signature = false, percentage = false;
    QString heading;             // Edit1
    QString path;                // txtRuta
    int lineWidth = 60;          // TxtLongCampos as the run reads it

    bool has(const char* box) const { return ticked.contains(QString::fromLatin1(box)); }
    QStringList list(const char* name) const {
        const auto it = lists.find(QString::fromLatin1(name));
        return it == lists.end() ? QStringList{} : it->second;
    }
};

// The installation and the opening's values a run reads.
struct ListingContext {
    Installation installation;
    ListingSwitches switches;
    QString workCentreWord = QStringLiteral("Centro de Trabajo");
    QDate loadDate;       // the server's date at opening
    QDate workingDate;    // vpbdfechahoy
    QString user;
    bool employerRestriction = false;   // client 0355's switch
};

// The sort items of the two order combos: shown text and member column.
struct OrderItem {
    QString shown;
    QString column;
};
std::vector<OrderItem> orderItems(const Installation& in, const QString& memberWord);

}  // namespace members::listing
