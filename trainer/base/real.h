#pragma once
// The one type of every value of the trainer: an 80-bit extended real. Integers of the pupil's
// programs are reals rounded to the nearest integer (ties to even).

using Real = long double;
