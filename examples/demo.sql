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

-- The dates form (examples/dates.qfm): one column for each date, time and fraction edit. DATE,
-- TIME and DATETIME columns hold ISO-8601 text; the fraction is stored once as a number and once
-- as its text.
CREATE TABLE diary (
  id     INTEGER PRIMARY KEY,
  day    DATE,            -- date
  yr     INT,             -- year
  opens  TIME,            -- time of day
  mon    INT,             -- month 1..12
  dow    INT,             -- weekday 1 = Sunday
  length REAL,            -- fraction, stored as a number
  share  VARCHAR(20),     -- fraction, stored as its text
  stamp  DATETIME         -- date and time
);

INSERT INTO diary (day, yr, opens, mon, dow, length, share, stamp) VALUES
  ('2024-02-28', 1999, '08:15:00', 3, 2, 1.5,   '3/8', '2024-02-28 23:10:00'),
  ('2025-07-04', 2025, '13:00:00', 7, 6, 0.125, '1 1/3', '2025-07-04 09:00:00');

-- The contacts of the other controls' form (examples/others.qfm): a telephone number under a mask,
-- a Boolean as a check box, a contact channel as a radio group, the last call as a date-time label
-- and a web site as a link label.
CREATE TABLE contacts (
  id        INTEGER PRIMARY KEY,
  name      VARCHAR(30) NOT NULL,
  phone     VARCHAR(10),        -- the digits only: the mask adds the brackets and the hyphen
  active    BOOLEAN,
  channel   VARCHAR(5),         -- 'tel', 'mail' or 'post'
  last_call DATETIME,
  website   VARCHAR(100)
);

INSERT INTO contacts (name, phone, active, channel, last_call, website) VALUES
  ('Ada Lovelace',    '2125550100', 0,    'mail', '2026-12-01 09:30:00', 'example.com/ada'),
  ('Charles Babbage', NULL,         NULL, 'tel',  NULL,                  'javascript:alert(1)');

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

-- The composites form (examples/composites.qfm): a quantity stepped by a spin edit, a weight by a
-- float spin edit, a city picked beside a button, a complex number kept in two columns, and a
-- year and a month stepped by their spins.
CREATE TABLE parts (
  id     INTEGER PRIMARY KEY,
  qty    INT,             -- spin edit, 0..500 in fives
  weight REAL,            -- float spin edit, 0..10 in quarters
  city   VARCHAR(30),     -- button edit
  re     REAL,            -- complex edit, real part
  im     REAL,            -- complex edit, imaginary part
  yr     INT,             -- year spin
  mon    INT              -- month spin
);

INSERT INTO parts (qty, weight, city, re, im, yr, mon) VALUES
  (20, 1.5, 'Oslo', 3, 4, 2024, 12),
  (5, 0.25, 'Lima', 1, 0, 1999, 1);

-- The combos form (examples/combos.qfm): an order's category from a fixed list, the month it is
-- due as a number, the country it ships to as its ISO code, and its supplier as a key into the
-- suppliers table.
CREATE TABLE suppliers (
  id    INTEGER PRIMARY KEY,
  name  VARCHAR(30) NOT NULL
);

INSERT INTO suppliers (id, name) VALUES
  (1, 'Acme Corporation'),
  (2, 'Globex'),
  (3, 'Initech'),
  (4, 'Umbrella Works');

CREATE TABLE orders (
  id        INTEGER PRIMARY KEY,
  item      VARCHAR(30) NOT NULL,
  category  VARCHAR(20),     -- combo box over a fixed list
  due       INT,             -- month combo: 1..12
  country   VARCHAR(2),      -- country combo: ISO 3166-1 alpha-2 code
  supplier  INT              -- lookup combo: suppliers.id
);

INSERT INTO orders (item, category, due, country, supplier) VALUES
  ('Anvil',         'Tools',  3,  'fr', 1),
  ('Garden gnome',  'Garden', 13, 'FRA', 4);

-- The pop-ups form (examples/popups.qfm): an amount worked out in the calculator pop-up and a due
-- date picked in the calendar pop-up.
CREATE TABLE invoices (
  id     INTEGER PRIMARY KEY,
  client VARCHAR(30) NOT NULL,
  amount REAL,            -- calculator edit
  due    DATE             -- calendar edit
);

INSERT INTO invoices (client, amount, due) VALUES
  ('Acme Corporation', 120.5, '2026-12-24'),
  ('Globex',           NULL,  NULL);
