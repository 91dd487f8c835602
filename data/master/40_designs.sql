-- Pattern (fashion) type names (sample data of our own making).
-- "①": kind of the panel type choice: 1 YA, 2 MA, 3 YMA, 4 YC, 5 YB, 6 YTC, 7 ZM, 8 ZY,
--      9 DW, 10 DX, 11 DL; 0 = not a panel type.
-- "③": 1 = type of the ordered light panels.  "④": boards, 1 first list, 2 second list.
-- "⑤": 1 = corner type.
INSERT INTO "デザイン" ("製品名", "①", "③", "④", "⑤") VALUES
    ('YA-TT01',  1, 1, 0, 1),
    ('YA-TT02',  1, 1, 0, 0),
    ('YA-TT03',  1, 0, 0, 0),
    ('MA-TT01',  2, 1, 0, 0),
    ('MA-TT05',  2, 1, 0, 1),
    ('MA-TT08',  2, 1, 0, 0),
    ('YMA-01',   3, 0, 0, 0),
    ('YMA-02',   3, 0, 0, 0),
    ('YC-01',    4, 0, 0, 0),
    ('YB-01',    5, 0, 0, 0),
    ('YTC-01',   6, 0, 0, 0),
    ('ZM-01',    7, 0, 0, 1),
    ('ZM-02',    7, 0, 0, 0),
    ('ZY-01',    8, 0, 0, 1),
    ('DW-01',    9, 0, 0, 1),
    ('DW-02',    9, 0, 0, 0),
    ('DX-01',   10, 0, 0, 1),
    ('DL-01',   11, 0, 0, 0),
    ('MD-01',    0, 1, 0, 0),
    ('MD-02',    0, 1, 0, 0),
    ('RI-01',    0, 0, 0, 1),
    ('RO-10',    0, 0, 0, 1),
    ('LB-01',    0, 0, 1, 0),
    ('LB-02',    0, 0, 1, 0),
    ('LB-11',    0, 0, 2, 0);
