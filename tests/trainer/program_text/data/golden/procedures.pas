{ Программа на Pascal, переведённая из схемы алгоритма. }
program SchemeProgram;

{ Дробные константы - с двойной точностью, а не с той, что их вмещает: 2.5 / 3 не одинарной точности }
{$MINFPCONSTPREC 64}

uses
  SysUtils;

{ Значение, как его показывает тренажёр: 8 значащих цифр, половина - к чётной цифре }
function Fmt(X: Extended): string;
var
  S, D, Rest: string;
  E, K: Integer;
  Up: Boolean;
begin
  if X = 0 then
    Exit('0');
  S := FloatToStrF(Abs(X), ffExponent, 18, 1);
  K := Pos('E', S);
  E := StrToInt(Copy(S, K + 1, 10));
  D := S[1] + Copy(S, 3, K - 3);
  Rest := Copy(D, 10, Length(D));
  Up := (D[9] > '5') or ((D[9] = '5') and ((Rest <> StringOfChar('0', Length(Rest))) or Odd(Ord(D[8]))));
  D := Copy(D, 1, 8);
  K := 8;
  while Up and (K > 0) do
  begin
    Up := D[K] = '9';
    if Up then D[K] := '0' else D[K] := Succ(D[K]);
    Dec(K);
  end;
  if Up then
  begin
    D := '1' + Copy(D, 1, 7);
    Inc(E);
  end;
  while D[Length(D)] = '0' do
    Delete(D, Length(D), 1);
  if (E < -4) or (E >= 8) then
  begin
    S := D[1];
    if Length(D) > 1 then
      S := S + '.' + Copy(D, 2, 7);
    S := S + 'E' + IntToStr(E);
  end
  else if E < 0 then
    S := '0.' + StringOfChar('0', -E - 1) + D
  else
  begin
    while Length(D) < E + 1 do
      D := D + '0';
    S := Copy(D, 1, E + 1);
    if Length(D) > E + 1 then
      S := S + '.' + Copy(D, E + 2, 8);
  end;
  if X < 0 then
    S := '-' + S;
  Fmt := S;
end;

{ Целое значение: введённое число, округлённое до целого }
function ReadWhole: Int64;
var
  X: Extended;
begin
  ReadLn(X);
  ReadWhole := Round(X);
end;

procedure Sum(K: Int64; var R: Extended);
var
  i: Int64;  { цел }
begin
  R := 0;
  { цикл ДЛЯ C1: i от 1 до K шаг 1 }
  i := 1;
  while i <= K do
  begin
    R := R + i;
    i := i + 1;
  end;
end;

procedure Fact(K: Int64; var R: Extended);
begin
  R := 1;
  { цикл ДО C2 }
  repeat
    R := R * K;
    K := K - 1;
  until K <= 1;
end;

var
  N: Int64;  { цел }
  S: Extended;  { вещ }
  P: Extended;  { вещ }
begin
  N := ReadWhole;
  Sum(N, S);
  Fact(N, P);
  WriteLn('S = ', Fmt(S));
  WriteLn('P = ', Fmt(P));
end.
