'use strict';
// "DVProductFileService": the latest file of a product.
const { method, rows } = require('../lib/methods');

module.exports = {
  // The newest published build of a product: the last matching row of the data set.
  getLastProductFile: method('productCode osType:i versionKind:i', ({ body, state }) => {
    const files = rows(state, 'productFiles').filter((f) => f.ProductCode === body.productCode &&
      f.OsType === body.osType && f.VersionKind === body.versionKind);
    return { Rows: files.slice(-1) };
  }, { open: true }),
};
