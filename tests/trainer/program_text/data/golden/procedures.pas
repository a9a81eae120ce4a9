{ Программа на Pascal, переведённая из схемы алгоритма. }
program SchemeProgram;

uses
  SysUtils;

{ Значение, как его показывает тренажёр: 8 значащих цифр }
function Fmt(X: Extended): string;
var
  S: string;
  E, P: Integer;
begin
  if X = 0 then
    Exit('0');
  S := FloatToStrF(X, ffExponent, 8, 1);
  P := Pos('E', S);
  E := StrToInt(Copy(S, P + 1, Length(S) - P));
  if (E >= -4) and (E < 8) then
  begin
    Str(X:0:7 - E, S);
    if Pos('.', S) = 0 then
      Exit(S);
    while S[Length(S)] = '0' do Delete(S, Length(S), 1);
    if S[Length(S)] = '.' then Delete(S, Length(S), 1);
    Exit(S);
  end;
  S := Copy(S, 1, P - 1);
  while S[Length(S)] = '0' do Delete(S, Length(S), 1);
  if S[Length(S)] = '.' then Delete(S, Length(S), 1);
  Fmt := S + 'E' + IntToStr(E);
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
