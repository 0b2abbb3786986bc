// The number grid: every number 1 .. kTope has one cell, 50 numbers a row, rows top to
// bottom, after the grid's fixed header column and row.
#pragma once

#include "Calculo.h"

constexpr int kColumnas = 50;
constexpr int kFilas = Calculo::kTope / kColumnas;
constexpr int ColumnaDe(int n) { return (n - 1) % kColumnas + 1; }
constexpr int FilaDe(int n) { return (n - 1) / kColumnas + 1; }
constexpr int NumeroDe(int col, int row) { return (row - 1) * kColumnas + col; }
