-- The demo's products database: one column for each kind of edit on the products form.
-- examples/demo.sh builds build/demo.db from this file on every run.
CREATE TABLE products (
  id       INTEGER PRIMARY KEY,
  name     VARCHAR(30) NOT NULL,  -- text
  stock    INT,                   -- integer
  weight   REAL,                  -- float (kilograms)
  discount REAL,                  -- percentage, stored as a fraction (0.125 is 12.5%)
  density  REAL,                  -- scientific
  colour   INT,                   -- hexadecimal
  host     INT,                   -- IPv4 address as a signed 32-bit number
  price    CURRENCY,              -- currency
  cents    INT                    -- currency as integer hundredths
);

INSERT INTO products (name, stock, weight, discount, density, colour, host, price, cents) VALUES
  ('Anvil',        12, 48.5,  0.05,  7.85e3, 3355443, -1062731775, 129.99, 12999),
  ('Feather duster', 140, 0.2, 0.125, 1.2e1,  16776960, 167772161,  9.5,    950),
  ('Rocket skates', 3,  6.25,  0,     NULL,   255,      NULL,       899,    89900);

-- Notes for the memo form (examples/memo.qfm): a plain-text memo column and a rich-text column.
CREATE TABLE notes (
  id    INTEGER PRIMARY KEY,
  title VARCHAR(40) NOT NULL,
  body  TEXT,                     -- memo: line breaks kept as stored
  rich  BLOB                      -- rich text (RTF)
);

INSERT INTO notes (title, body, rich) VALUES
  ('Workshop', 'Order more anvils.' || char(13, 10) || 'Check the rocket skates.',
   CAST('{\rtf1{\fonttbl{\f0 DejaVu Sans;}}\f0\fs20 Keep the \b forge\b0  lit.}' AS BLOB)),
  ('Garden', 'Water the cacti.' || char(10) || 'Mow the lawn.', NULL);
