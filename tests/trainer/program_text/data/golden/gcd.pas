{ Программа на Pascal, переведённая из схемы алгоритма. }
program SchemeProgram;

{ Дробные константы - с двойной точностью, а не с той, что их вмещает: 2.5 / 3 не одинарной точности }
{$MINFPCONSTPREC 64}

{ Целое значение: введённое число, округлённое до целого }
function ReadWhole: Int64;
var
  X: Extended;
begin
  ReadLn(X);
  ReadWhole := Round(X);
end;

var
  M: Int64;  { цел }
  N: Int64;  { цел }
  NOD: Int64;  { цел }
begin
  M := ReadWhole;
  N := ReadWhole;
  { цикл ПОКА C1 }
  while M <> N do
  begin
    if M > N then
    begin
      M := M - N;
    end
    else
    begin
      N := N - M;
    end;
  end;
  NOD := M;
  WriteLn('NOD = ', NOD);
end.
