-- Coating types per coating group (sample data of our own making). A coated product names
-- its group in "タイプ"; the row NO 0 names the group itself and is not offered as a type.
-- A type whose fifth character is C is the flat-corner variant.
INSERT INTO "パネル" ("タイプ", "NO", "製品名") VALUES
    (1, 0, 'クレセル'),
    (1, 1, 'A01'),
    (1, 2, 'A02'),
    (1, 3, 'A03'),
    (1, 4, 'A01-C'),
    (1, 5, 'A02-C'),
    (2, 0, 'ハルシール'),
    (2, 1, 'HS-01'),
    (2, 2, 'HS-02'),
    (2, 3, 'HS-03');
