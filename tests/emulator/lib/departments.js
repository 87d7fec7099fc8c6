'use strict';
// A department's people are the employees of the department and of every
// department below it: its room, its member list and its chat group.

// The department's id and the ids of all departments below it.
function departmentTree(data, id) {
  const departments = (data && data.departments) || [];
  const out = [id];
  const seen = new Set(out);
  for (let i = 0; i < out.length; i += 1) {
    for (const d of departments) {
      if (d.ParentId === out[i] && !seen.has(d.Id)) {
        seen.add(d.Id);
        out.push(d.Id);
      }
    }
  }
  return out;
}

function departmentEmployees(data, id) {
  const ids = new Set(departmentTree(data, id));
  return ((data && data.employees) || []).filter((e) => ids.has(e.DepartmentId));
}

module.exports = { departmentEmployees };
