#!/usr/bin/env python3
"""Writes the sample panel catalogue of the installation into data/catalogue/.

The catalogue is our own, made up from a simple strength model: the permissible span of a
panel falls as the load rises and grows with the thickness; where a thickness cannot carry a
load the row holds zero spans. Products, design names and thicknesses follow the sample master
database (data/master/*.sql) and the thickness lists of the part entry.

Run it from anywhere after changing the model; the output is checked in (UTF-8, LF line ends)
and the build writes it into the program folder as CP932 with CR LF line ends:

    python3 tools/catalogue/make_catalogue.py
"""

import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "data" / "catalogue"

ALL_THICKNESSES = [75, 80, 100, 120, 125, 150, 180, 200]
LOADS = range(0, 6001, 100)

# Panel type tables per factory group: file, thicknesses offered by the part entry.
FACTORY_TABLES = {
    "NPANEL.DAT": ("KN", [80, 100, 120, 150]),   # アサギ, ミヤビ
    "NPANEL2.DAT": ("Q", [75, 100, 125, 150]),   # ツバキ
    "NPANEL3.DAT": ("O", [75, 80, 100, 120, 125, 150]),  # コハク
    "NPANEL4.DAT": ("C", [80, 100, 120, 150]),   # ナギ
}
THICK = [180, 200]  # project condition "01"


def floor10(x):
    return int(x // 10 * 10)


# ---------------------------------------------------------------------------------------
# Load tables

SPAN_CAP = {75: 2400, 80: 2600, 100: 3600, 120: 4200, 125: 4400, 150: 5000, 180: 5600, 200: 6000}
LENGTH_CAP = {75: 3000, 80: 3000, 100: 4000, 120: 5000, 125: 5000, 150: 6000, 180: 6000,
              200: 6000}
MIN_SPAN = 1000


def span_row(load, t, k, min_thickness=0):
    """Support span maximum a, anchor maximum b and maximum length c for a load in N/m2."""
    if t < min_thickness:
        return 0, 0, 0
    w = max(load, 500) / 1000.0
    a = floor10(min(SPAN_CAP[t], k * t / w ** 0.75))
    if a < MIN_SPAN:
        return 0, 0, 0
    b = floor10(min(6 * t, a * 0.18))
    c = floor10(min(LENGTH_CAP[t], a * 1.4))
    return a, b, c


def load_table(name, k, negative=False, loads=LOADS, min_thickness=0):
    lines = []
    for t in ALL_THICKNESSES:
        for load in loads:
            a, b, c = span_row(load, t, k, min_thickness)
            key = f"-{load}" if negative else f"{load}"
            lines.append(f"{key},{t},{a},{b},{c}")
    return name, lines


def wall_pair(stem, k):
    """Positive and negative wall tables; suction is held by the anchors, a little less."""
    return [load_table(f"{stem}p.csv", k), load_table(f"{stem}m.csv", k * 0.92, negative=True)]


# Strength factors per table family (36 = the plain panel). Horizontal walls span between
# columns and carry a little less; the Q factory's CQ panels a little more.
WALL_FAMILIES = {
    "P_": 36, "P_KN_h": 35, "P_CQ_h": 37, "Pf_h": 32, "Pai_h": 34, "FC_": 31,
    "3D_KN_v": 37, "3D_KN_h": 36, "3D_CQ_v": 38.5, "3D_CQ_h": 37.5,
    "3Df_KN_v": 33, "3Df_KN_h": 32, "3Df_Q_v": 34, "3Df_Q_h": 33,
    "3Da_v": 35, "3Da_h": 34, "3Dt_v": 35.5,
    "SL_KN_v": 29, "SL_Q_v": 30, "dmado_v": 33,
    "PA_v": 34, "PA_h": 33, "PAf_KN_v": 30.5, "PAf_KN_h": 29.5, "PAf_Q_v": 31.5,
    "PAf_Q_h": 30.5, "PAa_v": 32, "PAa_h": 31, "PAt_v": 33,
}


def floor_rows(name, k):
    """Floors: keyed by the fixed load; thin panels carry no floor."""
    lines = []
    for t in ALL_THICKNESSES:
        for load in LOADS:
            if t < 100:
                a = b = c = 0
            else:
                w = max(load, 500) / 1000.0
                a = floor10(min(SPAN_CAP[t], k * t / w ** 0.75))
                if a < MIN_SPAN:
                    a = b = c = 0
                else:
                    b = floor10(min(6 * t, a * 0.15))
                    c = floor10(min(LENGTH_CAP[t], a + b))
            lines.append(f"{load},{t},{a},{b},{c}")
    return name, lines


def roof_tables():
    fixed = load_table("P_yane_s.csv", 38, min_thickness=100)
    classes = list(range(1000, 6001, 500)) + list(range(6100, 12001, 100))
    load_class = load_table("P_yane_sp.csv", 36, loads=classes, min_thickness=100)
    negative = load_table("P_yane_m.csv", 33, negative=True, min_thickness=100)
    return [fixed, load_class, negative]


def bay_window_table():
    """dmado_f.csv: maximum length per width band, widest band (470-600) first."""
    factors = [0.78, 0.84, 0.88, 0.92, 0.96, 1.0]
    lines = []
    for load in LOADS:
        w = max(load, 500) / 1000.0
        base = 4200 / w ** 0.6
        lengths = []
        for f in factors:
            length = floor10(min(4000, base * f))
            lengths.append(length if length >= 1000 else 0)
        lines.append(",".join([str(load)] + [str(x) for x in lengths]))
    return "dmado_f.csv", lines


def corner_tables():
    corner_thick = [100, 120, 125, 150]

    def table(name, k, negative, loads):
        lines = []
        for t in corner_thick:
            for load in loads:
                a, b, c = span_row(load, t, k)
                c = min(c, 4000)
                key = f"-{load}" if negative else f"{load}"
                lines.append(f"{key},{t},{a},{b},{c}")
        return name, lines

    return [
        table("Conner_p.csv", 30, False, LOADS),
        table("Conner_m.csv", 28, True, LOADS),
        # The mini corner is offered for the ordinary corner loads only.
        table("mini_p.csv", 26, False, range(0, 3001, 100)),
        table("mini_m.csv", 24, True, range(0, 2401, 100)),
    ]


def all_load_tables():
    tables = []
    for stem, k in WALL_FAMILIES.items():
        tables += wall_pair(stem, k)
    tables += [
        floor_rows("P_yuka_F.csv", 30),
        floor_rows("P_yuka_G.csv", 27),
        floor_rows("Rinko_F.csv", 35),
        load_table("P_maji.csv", 36),
        load_table("Ph_maji.csv", 37.5),
        load_table("FC_maji.csv", 31),
        load_table("3D_maji.csv", 37),
        load_table("3Dh_maji.csv", 38.5),
        load_table("BS.csv", 35, min_thickness=100),
    ]
    tables += roof_tables()
    tables.append(bay_window_table())
    tables += corner_tables()
    return tables


# ---------------------------------------------------------------------------------------
# Panel type tables

FASHION_CODES = {"0003", "0004", "0013", "0014", "0023", "0024", "0063", "0513", "0514"}
REVERSIBLE = {"0011", "0012", "0015", "0016", "0017", "0018", "0019", "0021", "0022", "0025",
              "0026", "0027", "0028", "0051", "0052", "0057", "0061", "0062", "0071", "0511",
              "0512", "0611", "0612"}
SLAB_LIGHT = {"0051", "0052", "0057"}

# Product code: (uses, thickness rule, panel weight class). The thickness rule picks from the
# factory's list: "all" every thickness, "100+" 100 mm and up, "thick" also 180 and 200 for
# the walls (and floors and roofs) of project condition "01".
PRODUCTS = [
    ("0001", "VHRFGP", "thick"), ("0002", "VHR", "thick"), ("0003", "VH", "100+"),
    ("0004", "VH", "100+"), ("0005", "VH", "100+"), ("0006", "VHPFG", "all"),
    ("0008", "VH", "100+"), ("0011", "VHP", "thick"), ("0012", "VH", "thick"),
    ("0013", "VH", "100+"), ("0014", "VH", "100+"), ("0015", "VH", "100+"),
    ("0016", "VHP", "100+"), ("0017", "VH", "100+"), ("0018", "VH", "100+"),
    ("0019", "V", "bay"), ("0021", "VHP", "100+"), ("0022", "VH", "100+"),
    ("0023", "VH", "100+"), ("0024", "VH", "100+"), ("0025", "VH", "100+"),
    ("0026", "VHP", "100+"), ("0027", "VH", "100+"), ("0028", "VH", "100+"),
    ("0041", "VP", "all"), ("0051", "VH", "100+"), ("0052", "VH", "100+"),
    ("0057", "VH", "100+"), ("0061", "B", "100+"), ("0062", "B", "100+"), ("0063", "B", "100+"),
    ("0071", "VH", "100+"), ("0091", "F", "rinko"), ("0511", "VH", "100+"),
    ("0512", "VH", "100+"), ("0513", "VH", "100+"), ("0514", "VH", "100+"),
    ("0611", "VH", "100+"), ("0612", "VH", "100+"),
]


def thicknesses(rule, use, factory_list):
    if use in "FGRB":  # floors, roofs and base slabs need 100 mm at least
        picked = [t for t in factory_list if t >= 100]
    elif rule == "all" or use == "P":
        picked = list(factory_list)
    elif rule == "bay":
        picked = [t for t in factory_list if t in (100, 120, 125)]
    else:
        picked = [t for t in factory_list if t >= 100]
    if rule == "thick" and use in "VHRFG":
        picked += THICK
    return picked


def anchor_mode(code, use):
    if use in "FGRB" or code in ("0041", "0019"):
        return "2"
    return "3"


def joint_type(code, use):
    if code in SLAB_LIGHT:
        return "NS"
    if use in "FG" or code in ("0019", "0071"):
        return "NF"
    if use == "V":
        return "NN"
    return "T16"


def weight(t):
    return round(t * 0.65)  # kg/m2 of a panel of density 650 kg/m3


def panel_type_table(group, factory_list):
    lines = []
    for code, uses, rule in PRODUCTS:
        if code == "0091" and group != "KN":
            continue  # the multi-point support floor is made at the K and N factories only
        for use in uses:
            for t in thicknesses(rule, use, factory_list):
                reversal = "1" if code in REVERSIBLE else "0"
                fashion = "1" if code in FASHION_CODES else "0"
                lines.append(f"{code},{use},{t},{reversal},0,{anchor_mode(code, use)},"
                             f"{fashion},{joint_type(code, use)},")
                lines.append(f"重量,{weight(t)},kg/m2,")
                lines.append("*,")
    lines.append("*,")
    return lines


# Corner types: code, fashion flag, positive loads of the load lines, anchor band.
CORNERS = [
    ("0243", 0, [2000, 2400], (0, 0, 0), "LC"), ("0244", 1, [2000, 2400], (0, 0, 0), "LC"),
    ("0313", 0, [2000, 2400], (0, 0, 0), "L"), ("0314", 1, [2000, 2400], (0, 0, 0), "L"),
    ("0323", 0, [2000, 2400], (2, 110, 150), "L"), ("0324", 1, [2000, 2400], (2, 110, 150), "L"),
    ("0361", 0, [3000, 3300], (1, 150, 250), "L"), ("0362", 0, [3000, 3300], (1, 150, 250), "L"),
    ("0363", 1, [3000, 3300], (1, 150, 250), "L"), ("0364", 1, [3000, 3300], (1, 150, 250), "L"),
    ("0371", 0, [], (0, 0, 0), "L"), ("1400", 0, [2000, 2400], (0, 0, 0), "L"),
]
CORNER_TABLES = {"CPANEL.DAT": [100, 120, 150], "CPANEL2.DAT": [100, 125],
                 "CPANEL3.DAT": [100, 125]}


def corner_load_line(load, t, band):
    max_length = floor10(min(4000, 3000 * (t / 100) ** 0.8 * (2000 / load) ** 0.5))
    span = floor10(min(max_length - 600, 2400 * (t / 100) * (2000 / load) ** 0.5))
    anchor = min(5 * t, 500)
    mode, low, high = band
    return (f"{load},0,{max_length},600,600,150,{span},400,300,{anchor},80,"
            f"{mode},{low},{high}")


def corner_type_table(thick_list):
    lines = []
    for code, fashion, loads, band, uses in CORNERS:
        for use in uses:
            for t in thick_list:
                lines.append(f"{code},{use},{t},0,0,3,{fashion},T16,")
                for load in loads:
                    lines.append(corner_load_line(load, t, band))
                lines.append("*,")
    lines.append("*,")
    return lines


# ---------------------------------------------------------------------------------------
# Fashion tables: the design names of kinds 1-11 (panels) and of the corner designs.

PANEL_DESIGNS = [
    ("YA-TT01", 1), ("YA-TT02", 1), ("YA-TT03", 1), ("MA-TT01", 2), ("MA-TT05", 2),
    ("MA-TT08", 2), ("YMA-01", 3), ("YMA-02", 3), ("YC-01", 4), ("YB-01", 5), ("YTC-01", 6),
    ("ZM-01", 7), ("ZM-02", 7), ("ZY-01", 8), ("DW-01", 9), ("DW-02", 9), ("DX-01", 10),
    ("DL-01", 11),
]
THIN_KINDS = {2, 7, 9, 10, 11}  # the kinds that a 100 mm panel can take
CORNER_DESIGNS = ["YA-TT01", "MA-TT05", "ZM-01", "ZY-01", "DW-01", "DX-01", "RI-01", "RO-10"]


def fashion_code(name):
    return name.replace("-TT", "").replace("-", "")


def panel_fashion_detail(kind, t):
    """max width, min width, width pitch, border mode, max border, min border, border pitch,
    pitch mode, min horizontal pitch, horizontal pitch fixed length, min (pitch - border)."""
    max_border = 100 if t == 100 else 150
    if kind in (7, 8):  # mistral patterns run over the whole face: no border, no pitch
        return [600, 300, 10, 0, 0, 0, 0, 0, 0, 0, 0]
    if kind == 9:  # split stone: the pitch lies 95 mm beyond the border
        return [600, 300, 10, 1, max_border, 30, 5, 2, 300, 600, 95]
    if kind in (10, 11):
        return [600, 300, 10, 2, max_border, 30, 5, 1, 300, 600, 100]
    return [600, 300, 10, 1, max_border, 30, 5, 1, 300, 600, 100]


def fashion_table():
    lines = []
    for name, kind in PANEL_DESIGNS:
        lines.append(f"{name},{fashion_code(name)},")
        for t in [100, 120, 125, 150]:
            if t == 100 and kind not in THIN_KINDS:
                continue
            values = panel_fashion_detail(kind, t)
            lines.append(",".join(str(v) for v in [t] + values) + ",")
        lines.append("*,")
    lines.append("*,")
    return lines


def corner_fashion_table():
    lines = []
    for name in CORNER_DESIGNS:
        lines.append(f"{name},C{fashion_code(name)},")
        for t in [100, 120, 125, 150]:
            max_width = 0 if name.startswith("R") else 450
            min_width = 200 if name.startswith("Z") else 150
            values = [max_width, min_width, 10, 1, 100, 30, 5, 0, 0, 0, 0]
            lines.append(",".join(str(v) for v in [t] + values) + ",")
        lines.append("*,")
    lines.append("*,")
    return lines


# The whole rule set of special projects (project conditions 10-13).
FIXED_RULES = [6000, 600, 5, 610, 150, 5, 4500, 400, 300, 600, 80, 200, 30, 2, 5, 600, 300, 100]


def write(path, lines):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def main():
    for name, (group, factory_list) in FACTORY_TABLES.items():
        write(OUT / name, panel_type_table(group, factory_list))
    for name, thick_list in CORNER_TABLES.items():
        write(OUT / name, corner_type_table(thick_list))
    write(OUT / "BJPANEL.DAT", [",".join(str(v) for v in FIXED_RULES)])
    write(OUT / "FASHION.DAT", fashion_table())
    write(OUT / "CFASHION.DAT", corner_fashion_table())
    for name, lines in all_load_tables():
        write(OUT / "db" / name, lines)


if __name__ == "__main__":
    main()
