-- Joint codes and joint shapes (sample data of our own making).
-- A joint code names the two sides of a panel joint; "ツバキ" and "カエデ" are the shape
-- texts of the first and the second side, printed beside the panel rows of the order sheet.
INSERT INTO "目地形状" ("目地形状", "ツバキ", "カエデ") VALUES
    ('TT', 'ﾃｰﾊﾟｰ', 'ﾃｰﾊﾟｰ'),
    ('TE', 'ﾃｰﾊﾟｰ', 'ｴﾝﾄﾞ'),
    ('ET', 'ｴﾝﾄﾞ', 'ﾃｰﾊﾟｰ'),
    ('EE', 'ｴﾝﾄﾞ', 'ｴﾝﾄﾞ'),
    ('TL', 'ﾃｰﾊﾟｰ', 'ｴﾙ'),
    ('LT', 'ｴﾙ', 'ﾃｰﾊﾟｰ'),
    ('LL', 'ｴﾙ', 'ｴﾙ'),
    ('EL', 'ｴﾝﾄﾞ', 'ｴﾙ'),
    ('LE', 'ｴﾙ', 'ｴﾝﾄﾞ'),
    ('QQ', 'ｸｲｰﾝ', 'ｸｲｰﾝ'),
    ('TQ', 'ﾃｰﾊﾟｰ', 'ｸｲｰﾝ'),
    ('QT', 'ｸｲｰﾝ', 'ﾃｰﾊﾟｰ'),
    ('BB', 'ﾍﾞｰｽ', 'ﾍﾞｰｽ');

-- Joint codes allowed per joint type: each row holds its joint code in the column of every
-- joint type that allows it. The column N1 serves the parts whose fashion code is N1.
INSERT INTO "新目地形状ﾁｪｯｸ" ("ID", "T1", "T2", "T3", "T5", "T6", "T10", "T16", "NN", "NF", "NS", "N1") VALUES
    (1, 'TT', 'TT', 'TT', 'TT', 'TT', 'TT', 'TT', 'TT', 'TT', 'TT', 'TT'),
    (2, 'TE', 'TE', NULL, NULL, 'TE', 'TE', 'TE', 'TE', 'TE', NULL, 'TE'),
    (3, 'ET', 'ET', NULL, NULL, 'ET', 'ET', 'ET', 'ET', 'ET', NULL, 'ET'),
    (4, NULL, NULL, NULL, NULL, 'EE', 'EE', 'EE', 'EE', 'EE', NULL, 'EE'),
    (5, NULL, NULL, NULL, 'TL', NULL, 'TL', 'TL', 'TL', NULL, 'TL', NULL),
    (6, NULL, NULL, NULL, 'LT', NULL, 'LT', 'LT', 'LT', NULL, 'LT', NULL),
    (7, NULL, NULL, NULL, NULL, NULL, 'LL', 'LL', 'LL', NULL, 'LL', NULL),
    (8, NULL, NULL, NULL, NULL, NULL, NULL, 'EL', NULL, NULL, NULL, NULL),
    (9, NULL, NULL, NULL, NULL, NULL, NULL, 'LE', NULL, NULL, NULL, NULL),
    (10, NULL, 'QQ', 'QQ', NULL, NULL, NULL, 'QQ', NULL, NULL, NULL, NULL),
    (11, NULL, 'TQ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (12, NULL, 'QT', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
