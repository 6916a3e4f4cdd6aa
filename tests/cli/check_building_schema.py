#!/usr/bin/env python3
"""The building file's JSON schema and tavorel-cli agree: what the program
reads and writes passes the schema, and documents the schema refuses are
refused by the program too.

Usage: check_building_schema.py TAVOREL_CLI SCHEMA
"""

import copy
import json
import subprocess
import sys
import tempfile

import jsonschema


def main():
    cli, schema_path = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    template = json.loads(subprocess.run([cli, "template"], check=True, capture_output=True,
                                         text=True).stdout)
    full = copy.deepcopy(template)
    full["project"] = {"project": "Harbour Towers", "building": "Tower 2", "jobNumber": "J-1",
                       "engineer": "A", "checker": "C", "approver": "D", "date": "2026-12-17",
                       "revision": "B",
                       "revisions": [{"rev": "A", "date": "2026-11-01", "description": "For tender",
                                      "by": "A"}, {"description": "Wind from 45°"}]}
    full["storeyLoads"] = {"x1AlongY": True, "storyNames": "Story%d", "roofName": "Roof",
                           "diaphragm": "D1", "centre": {"x": 1, "y": 2},
                           "levelCentres": {"12": {"x": 0, "y": 1}, "Roof": {"x": 0, "y": 0}},
                           "levelNodes": {"12": 1012, "Roof": 1067},
                           "factors": [[1, 0.55, 0.55], [0.55, 1, 0.55], [0.55, 0.55, 1]]}
    levels = len(template["levels"])

    def tunnel_case(name):
        return {"case": name, "fx": [1.5] * levels, "fy": [0] * levels, "mz": [-2e3] * levels}

    z = [0]
    for level in template["levels"][:-1]:
        z.append(z[-1] + level["floorHeight"])
    full["windTunnel"] = {"storeyCount": levels - 2, "beyondScope": True, "z": z,
                          "loads": [tunnel_case("WT000"), tunnel_case("WT090")],
                          "removal": [tunnel_case("R000")]}

    def edited(edit):
        doc = copy.deepcopy(full)
        edit(doc)
        return doc

    accepted = {"template": template, "with every optional object": full}
    refused = {
        "unknown key": edited(lambda d: d.update(heigth=1)),
        "project revision as a number": edited(lambda d: d["project"].update(revision=2)),
        "unknown project key": edited(lambda d: d["project"].update(client="X")),
        "line break in the title block": edited(lambda d: d["project"].update(project="A\nB")),
        "revisions as an object": edited(lambda d: d["project"].update(revisions={"rev": "A"})),
        "unknown revision key": edited(lambda d: d["project"]["revisions"][1].update(client="X")),
        "line break in a revision": edited(lambda d: d["project"]["revisions"][0].update(by="A\nB")),
        "101 revisions": edited(lambda d: d["project"].update(revisions=[{"rev": "A"}] * 101)),
        "factors of four cases": edited(lambda d: d["storeyLoads"]["factors"].append([1, 1, 1])),
        "point without y": edited(lambda d: d["storeyLoads"].update(centre={"x": 1})),
        "node as a text": edited(lambda d: d["storeyLoads"]["levelNodes"].update(Roof="1067")),
        "node number 0": edited(lambda d: d["storeyLoads"]["levelNodes"].update(Roof=0)),
        "tunnel case key misspelt": edited(lambda d: d["windTunnel"]["loads"][0].update(fz=[0])),
        "tunnel load as a text": edited(lambda d: d["windTunnel"]["loads"][0]["fx"].__setitem__(3, "1")),
        "tunnel case named with a comma": edited(
            lambda d: d["windTunnel"]["loads"][0].update(case="WT,000")),
        "tunnel without a case": edited(lambda d: d["windTunnel"].update(loads=[])),
        "tunnel without its storey count": edited(lambda d: d["windTunnel"].pop("storeyCount")),
        "tunnel without its levels": edited(lambda d: d["windTunnel"].pop("z")),
        "tunnel level as a text": edited(lambda d: d["windTunnel"]["z"].__setitem__(3, "9")),
        "tunnel Ground above zero": edited(lambda d: d["windTunnel"]["z"].__setitem__(0, 1)),
        "return period of 50 years": edited(lambda d: d.update(returnPeriod=50)),
        "no levels": edited(lambda d: d.pop("levels")),
    }

    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, doc in list(accepted.items()) + list(refused.items()):
            path = f"{folder}/b.json"
            with open(path, "w", encoding="utf-8") as f:
                json.dump(doc, f)
            schema_ok = not list(validator.iter_errors(doc))
            program_ok = subprocess.run([cli, "checks", path], capture_output=True).returncode != 2
            expected = name in accepted
            if schema_ok != expected:
                failures.append(f"{name}: the schema {'accepts' if schema_ok else 'refuses'} it")
            if program_ok != expected:
                failures.append(f"{name}: tavorel-cli {'reads' if program_ok else 'refuses'} it")
    for failure in failures:
        print(failure)
    print(f"building-file schema: {len(accepted)} accepted, {len(refused)} refused, "
          f"{len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
