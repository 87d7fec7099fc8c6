#!/usr/bin/env node
'use strict';
// Writes a large account for the service emulator: alice of the demo data with
// 1,000 friends, 200 groups with members, 50 companies each with a department
// tree and employees, a blacklist and spaces.
//   node make_large_account.js OUTPUT.json
const fs = require('fs');
const path = require('path');

const out = process.argv[2];
if (!out) {
  console.error('usage: make_large_account.js OUTPUT.json');
  process.exit(2);
}
const fixtures = path.join(__dirname, '..', '..', 'tests', 'emulator', 'fixtures');
const data = JSON.parse(fs.readFileSync(path.join(fixtures, 'demo.json'), 'utf8'));
data.files = path.join(fixtures, 'files');

const me = 'u-1001';
const FRIENDS = 1000;
const STRANGERS = 1000; // group members and employees who are not friends
const BLOCKED = 50;
const GROUPS = 200;
const COMPANIES = 50;
const SPACES = 100;

const userId = (n) => `u-9${String(n).padStart(5, '0')}`;
for (let n = 0; n < FRIENDS + STRANGERS; ++n) {
  data.users.push({
    Id: userId(n), Account: `user${n}`, Password: `user${n}pw`, NickName: `User ${n}`,
    MobilePhone: `139${String(n).padStart(8, '0')}`, AreaCode: '86', TXUserId: `tx-9${n}`,
    Sex: 1 + (n % 2), SignText: `Worker ${n}`, Email: `user${n}@example.test`, CityCode: '110000',
    CityName: 'Beijing', FaceImage: '', AccountSeted: 1, RoleIds: '', Address: '', WorkingLife: n % 30,
  });
}
for (let n = 0; n < FRIENDS; ++n) {
  data.friends.push({ UserId: me, FriendId: userId(n), RemarkName: n % 3 ? '' : `Friend ${n}` });
  data.friends.push({ UserId: userId(n), FriendId: me, RemarkName: '' });
}
for (let n = 0; n < BLOCKED; ++n) data.blackContacts.push({ UserId: me, BlackUserId: userId(FRIENDS + n) });

for (let g = 0; g < GROUPS; ++g) {
  const members = [me];
  for (let k = 0; k < 10 + (g % 40); ++k) members.push(userId((g * 37 + k * 11) % (FRIENDS + STRANGERS)));
  data.groups.push({
    Id: `g-9${g}`, TXGroupId: `g-9${g}`, Name: `Site group ${g}`,
    OwnerId: g % 2 ? me : members[1], Members: [...new Set(members)],
  });
}

let employee = 0;
for (let c = 0; c < COMPANIES; ++c) {
  const companyId = `c-9${c}`;
  data.companies.push({ Id: companyId, Name: `Builder ${c}`, IDNumber: `B${c}`, CreatePersonId: me });
  const root = `d-9${c}-0`;
  const departments = [root];
  data.departments.push({
    Id: root, CompanyId: companyId, ParentId: '-1', Name: `Builder ${c}`, LevelCode: '01', ItemIndex: 0,
    Type: 0, State: 1, TXGroupId: `tx-${root}`, IsChat: 1, MemberCount: 0, ChildMemberCount: 0,
  });
  // Four divisions of three teams each.
  for (let a = 1; a <= 4; ++a) {
    const division = `d-9${c}-${a}`;
    departments.push(division);
    data.departments.push({
      Id: division, CompanyId: companyId, ParentId: root, Name: `Division ${a}`,
      LevelCode: `01${String(a).padStart(2, '0')}`, ItemIndex: a, Type: 1, State: 1,
      TXGroupId: `tx-${division}`, IsChat: 1, MemberCount: 0, ChildMemberCount: 0,
    });
    for (let b = 1; b <= 3; ++b) {
      const team = `${division}-${b}`;
      departments.push(team);
      data.departments.push({
        Id: team, CompanyId: companyId, ParentId: division, Name: `Team ${a}.${b}`,
        LevelCode: `01${String(a).padStart(2, '0')}${String(b).padStart(2, '0')}`, ItemIndex: b, Type: 1,
        State: 1, TXGroupId: `tx-${team}`, IsChat: 1, MemberCount: 0, ChildMemberCount: 0,
      });
    }
  }
  const staff = [me];
  for (let k = 0; k < 30; ++k) staff.push(userId((c * 41 + k * 7) % (FRIENDS + STRANGERS)));
  [...new Set(staff)].forEach((uid, k) => {
    const user = data.users.find((u) => u.Id === uid);
    data.employees.push({
      Id: `e-9${employee++}`, Code: `B${c}-${k}`, CompanyId: companyId,
      DepartmentId: departments[k % departments.length], UserId: uid, Name: user.NickName,
      Position: 'Engineer', Post: 'Engineer', State: 1, ItemIndex: k, BindDate: '@Date@1577836800000',
    });
  });
}

for (let s = 0; s < SPACES; ++s) {
  const owner = s % 2 ? me : userId(s);
  const id = `s-9${s}`;
  data.spaces.push({
    Id: id, Name: `Space ${s}`, OwnerId: owner, UserId: owner, SourceType: 1, SignText: `Space ${s}`,
    Members: owner === me ? [me] : [owner, me],
  });
  data.spaceAttentions.push({ UserId: me, SpaceId: id, SourceType: 1 });
}

fs.writeFileSync(out, JSON.stringify(data));
