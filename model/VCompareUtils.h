#pragma once

class QDateTime;
class VCompanyInfo;
class VDepartment;
class VGroupInfo;
class VPeerInfo;
class VProjectBaseInfo;
class VProjectInfo;
class VReadingReminder;

// Display order of the model lists. Three-way comparators answer < 0 when a
// belongs before b, > 0 when after and 0 when equal on their keys; they place
// one item into an ordered list. Predicates answer true when a belongs strictly
// before b and sort whole lists. Names and ids compare by compareByPinyin; a
// null item belongs first. GUI thread only.
namespace VUtils {

// Project order: field 1 creation date, 2 state, 3 name, 4 combined (any other
// value: creation date). Order: fields 2 and 3 descending for 1; creation date
// oldest first for 0, newest first otherwise; ignored by field 4.
// Starts as field 4, order -1.
void setProjectSortMode(int field, int order);

int compareProjects(VProjectInfo* a, VProjectInfo* b);
int compareProjectsDefault(VProjectInfo* a, VProjectInfo* b);
int compareProjectsByStateDesc(VProjectInfo* a, VProjectInfo* b);
int compareProjectsByStateAsc(VProjectInfo* a, VProjectInfo* b);
int compareProjectsByNameDesc(VProjectInfo* a, VProjectInfo* b);
int compareProjectsByNameAsc(VProjectInfo* a, VProjectInfo* b);
int compareProjectsByCreateDateAsc(VProjectInfo* a, VProjectInfo* b);
int compareProjectsByCreateDateDesc(VProjectInfo* a, VProjectInfo* b);

// Like compareProjects, with the id as the last key: a strict weak order.
bool projectLessThan(VProjectInfo* a, VProjectInfo* b);
bool projectLessThanByNameAsc(VProjectInfo* a, VProjectInfo* b);
bool projectLessThanByNameDesc(VProjectInfo* a, VProjectInfo* b);

// Newer first, then name ascending.
int compareCompanies(VCompanyInfo* a, VCompanyInfo* b);
int compareGroups(VGroupInfo* a, VGroupInfo* b);
// Name ascending (friends, black contacts, spaces, attention spaces).
int comparePeersByName(VPeerInfo* a, VPeerInfo* b);
bool peerLessThanByName(VPeerInfo* a, VPeerInfo* b);
// itemIndex ascending.
int compareDepartments(VDepartment* a, VDepartment* b);
// Newer first; a missing date counts as the oldest one (the chat-room order
// uses it too).
int compareNewerFirst(const QDateTime& a, const QDateTime& b);
// Newer first (memos and site-live records; reading reminders).
int compareProjectRecords(VProjectBaseInfo* a, VProjectBaseInfo* b);
int compareReadingReminders(VReadingReminder* a, VReadingReminder* b);

}  // namespace VUtils
