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
