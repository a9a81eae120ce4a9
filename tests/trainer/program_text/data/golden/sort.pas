{ Программа на Pascal, переведённая из схемы алгоритма. }
program SchemeProgram;

{ Дробные константы - с двойной точностью, а не с той, что их вмещает: 2.5 / 3 не одинарной точности }
{$MINFPCONSTPREC 64}

type
  TWholeVector16 = array[1..16] of Int64;

{ Целое значение: введённое число, округлённое до целого }
function ReadWhole: Int64;
var
  X: Extended;
begin
  ReadLn(X);
  ReadWhole := Round(X);
end;

var
  i: Int64;  { цел }
  k: Int64;  { цел }
  X: Int64;  { цел }
  B: TWholeVector16;  { цел }
  Nmb: TWholeVector16;  { цел }
  I_, J_: Integer;
begin
  for I_ := 1 to 16 do
    B[I_] := ReadWhole;
  { цикл ДЛЯ Cycle1: k от 1 до 16 шаг 1 }
  k := 1;
  while k <= 16 do
  begin
    Nmb[k] := k;
    k := k + 1;
  end;
  { цикл ДЛЯ Cycle2: k от 1 до 15 шаг 1 }
  k := 1;
  while k <= 15 do
  begin
    { цикл ДЛЯ Cycle3: i от 1 до 16-k шаг 1 }
    i := 1;
    while i <= 16 - k do
    begin
      if B[i] < B[i + 1] then
      begin
        X := B[i];
        B[i] := B[i + 1];
        B[i + 1] := X;
        X := Nmb[i];
        Nmb[i] := Nmb[i + 1];
        Nmb[i + 1] := X;
      end;
      i := i + 1;
    end;
    k := k + 1;
  end;
  Write('B =');
  for I_ := 1 to 16 do
    Write(' ', B[I_]);
  WriteLn;
  Write('Nmb =');
  for I_ := 1 to 16 do
    Write(' ', Nmb[I_]);
  WriteLn;
end.
