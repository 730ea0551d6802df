// Validates CycloneDX documents with ajv 8 and ajv-formats against the carried schemas, the way a user of ajv
// would: node ajv_validate.js SCHEMA_DIR FILE...  (NODE_PATH names the folder where ajv is installed).
// Prints one verdict a file; the exit status is 1 when a file is refused.
"use strict";
const fs = require("fs");
const path = require("path");
const Ajv = require("ajv");
const addFormats = require("ajv-formats");

const [schemaDir, ...files] = process.argv.slice(2);
// The CycloneDX schemas carry annotations of their own ("meta:enum"), which ajv's strict mode refuses.
const ajv = new Ajv({strict: false});
addFormats(ajv);
// ajv-formats has neither of these: ajv would refuse the schemas without them, so they pass unchecked.
ajv.addFormat("idn-email", true);
ajv.addFormat("iri-reference", true);
const roots = {};
for (const name of fs.readdirSync(schemaDir).filter((n) => n.endsWith(".schema.json"))) {
  const schema = JSON.parse(fs.readFileSync(path.join(schemaDir, name), "utf8"));
  ajv.addSchema(schema);
  roots[name] = schema.$id;
}
let refused = false;
for (const file of files) {
  const document = JSON.parse(fs.readFileSync(file, "utf8"));
  const validate = ajv.getSchema(roots[`bom-${document.specVersion}.schema.json`]);
  const valid = validate(document);
  refused = refused || !valid;
  console.log(`${file}: ${valid ? "valid" : "refused: " + ajv.errorsText(validate.errors)}`);
}
process.exit(refused ? 1 : 0);
