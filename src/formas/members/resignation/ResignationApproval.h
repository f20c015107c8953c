#pragma once
// The supervisor's approval of a resignation (client codes beginning with 0040 while the
// user table carries csupapreco): a member with frozen items may resign only when the
// signed-in user approves resignations himself or a supervisor approves this one on the
// supervisor-validation screen. A count of frozen items that cannot be read refuses the
// member (it never counts as none).
#include <QString>

class Connection;

namespace members::resignation {

// The supervisor-validation screen crfpvalsup: true when a supervisor approved. The
// installed default says the screen is not available here and answers not approved;
// tests install their own.
class ResignationApproval {
public:
    virtual ~ResignationApproval() = default;
    virtual bool approve(const QString& member) = 0;

    static ResignationApproval& current();
    static void install(ResignationApproval* approval);   // not owned; null: the default
    static QString unavailableMessage();
};

// met_validconge: the member's frozen items, -1 when the count failed.
int met_validconge(Connection& c, const QString& member);
// met_validarsup: the key answered for the user; empty when none, or when it failed.
QString met_validarsup(Connection& c, const QString& user, bool* failed);
// The whole approval for one member; shows its own messages. True when he may resign.
bool resignationApproved(Connection& c, const QString& member, const QString& user);

}  // namespace members::resignation
