-- Master database of the program folder: the tables the order entry reads.
-- Table and column names are the documented Japanese names; every text is UTF-8.
-- The files of this folder run in name order into one fresh database.

-- Products of every kind (1 panels, 2 stock light panels, 3 ordered light panels,
-- 4 boards, 5 corners, 6 other, 7 fittings and other items).
CREATE TABLE "製品名" (
    "種類番号"          INTEGER NOT NULL,
    "製品番号"          TEXT    NOT NULL,
    "製品名"            TEXT    NOT NULL,
    "製品名２"          TEXT,
    "ファッションフラグ" INTEGER NOT NULL DEFAULT 0,
    "物件条件"          TEXT,
    "金具個数"          INTEGER NOT NULL DEFAULT 0,
    "タイプ"            INTEGER NOT NULL DEFAULT 0,
    "品種Ａ"            INTEGER,
    "品種Ｂ"            INTEGER,
    "品種Ｃ"            INTEGER,
    PRIMARY KEY ("種類番号", "製品番号")
);

-- Stock items (sheets) of the light panels and boards, kinds 2 to 4.
CREATE TABLE "常備品" (
    "種類番号"   INTEGER NOT NULL,
    "製品番号"   TEXT    NOT NULL,
    "割符"       TEXT    NOT NULL,
    "種類"       TEXT,
    "タイプ番号" INTEGER NOT NULL DEFAULT 0,
    "タイプ"     TEXT,
    "厚み"       INTEGER NOT NULL DEFAULT 0,
    "幅１"       INTEGER NOT NULL DEFAULT 0,
    "幅２"       INTEGER NOT NULL DEFAULT 0,
    "長さ"       INTEGER NOT NULL DEFAULT 0,
    "目地"       TEXT,
    "Ｍ３／枚"   REAL    NOT NULL DEFAULT 0,
    PRIMARY KEY ("種類番号", "製品番号", "割符")
);

-- Fittings per product. The condition columns hold '1' where the fitting belongs to that
-- wall type, thickness group or load group of the narrowing window.
CREATE TABLE "金物" (
    "製品番号" TEXT NOT NULL,
    "金物名称" TEXT NOT NULL,
    "記号"     TEXT,
    "割符"     TEXT NOT NULL,
    "備考"     TEXT,
    "DDD_V"    TEXT NOT NULL DEFAULT '0',
    "PA_V"     TEXT NOT NULL DEFAULT '0',
    "DDD_H"    TEXT NOT NULL DEFAULT '0',
    "PA_H"     TEXT NOT NULL DEFAULT '0',
    "t10"      TEXT NOT NULL DEFAULT '0',
    "t12"      TEXT NOT NULL DEFAULT '0',
    "t15"      TEXT NOT NULL DEFAULT '0',
    "t10fa"    TEXT NOT NULL DEFAULT '0',
    "n18"      TEXT NOT NULL DEFAULT '0',
    "n24"      TEXT NOT NULL DEFAULT '0',
    PRIMARY KEY ("金物名称", "製品番号", "割符")
);

-- Pattern (fashion) type names. "①" is the kind of the panel type choice (1 YA .. 11 DL,
-- 0 none); "③" = 1 lists the name for ordered light panels; "④" not 0 lists it for boards
-- (2: the second board list); "⑤" = 1 lists it for corners.
CREATE TABLE "デザイン" (
    "製品名" TEXT    NOT NULL PRIMARY KEY,
    "①"      INTEGER NOT NULL DEFAULT 0,
    "③"      INTEGER NOT NULL DEFAULT 0,
    "④"      INTEGER NOT NULL DEFAULT 0,
    "⑤"      INTEGER NOT NULL DEFAULT 0
);

-- Coating type names per coating group ("タイプ" of a coated product); NO 0 names the group.
CREATE TABLE "パネル" (
    "タイプ" INTEGER NOT NULL,
    "NO"     INTEGER NOT NULL,
    "製品名" TEXT    NOT NULL,
    PRIMARY KEY ("タイプ", "NO")
);

-- Joint codes with the two shape texts printed on the order sheet.
CREATE TABLE "目地形状" (
    "目地形状" TEXT NOT NULL PRIMARY KEY,
    "ツバキ"   TEXT,
    "カエデ"   TEXT
);

-- Joint codes allowed per joint type: one row per joint code, one column per joint type
-- (and the fashion code N1); a column holds the code where the type allows it, else NULL.
-- "ID" keeps the rows in the order they were written.
CREATE TABLE "新目地形状ﾁｪｯｸ" (
    "ID"  INTEGER PRIMARY KEY,
    "T1"  TEXT,
    "T2"  TEXT,
    "T3"  TEXT,
    "T5"  TEXT,
    "T6"  TEXT,
    "T10" TEXT,
    "T16" TEXT,
    "NN"  TEXT,
    "NF"  TEXT,
    "NS"  TEXT,
    "N1"  TEXT
);

-- Panel unit prices: the panel products (kind 1) with their three class prices. The restore
-- of the price backup keys rows on the second field and writes the fifth to seventh.
CREATE VIEW "パネル単価 クエリー" AS
    SELECT "製品名", "製品番号", "種類番号", "製品名２", "品種Ａ", "品種Ｂ", "品種Ｃ"
    FROM "製品名"
    WHERE "種類番号" = 1;

-- Only the prices are editable through the view; the product identity stays as it is.
CREATE TRIGGER "パネル単価 クエリー 更新" INSTEAD OF UPDATE ON "パネル単価 クエリー"
BEGIN
    UPDATE "製品名"
    SET "品種Ａ" = NEW."品種Ａ", "品種Ｂ" = NEW."品種Ｂ", "品種Ｃ" = NEW."品種Ｃ"
    WHERE "種類番号" = OLD."種類番号" AND "製品番号" = OLD."製品番号";
END;
