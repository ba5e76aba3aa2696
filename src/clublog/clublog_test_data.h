// A small cut of Club Log's country data of 12 April 2014 (the records keep their numbers), with
// a few records of our own (numbered from 900001) for the cases the cut lacks: open ranges on
// either side, a start after its end, an exception and an invalid operation on one call.
#pragma once

namespace quorvane {

inline constexpr const char* kClublogTestData =
    R"xml(<clublog date='2014-04-12T08:30:04+00:00' xmlns='http://www.clublog.org/cty/v1.0'>
<entities>
	<entity>
		<adif>1</adif>
		<name>CANADA</name>
		<prefix>VE</prefix>
		<deleted>FALSE</deleted>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-80.00</long>
		<lat>45.00</lat>
	</entity>
	<entity>
		<adif>6</adif>
		<name>ALASKA</name>
		<prefix>KL7</prefix>
		<deleted>FALSE</deleted>
		<cqz>1</cqz>
		<cont>NA</cont>
		<long>-150.00</long>
		<lat>61.20</lat>
	</entity>
	<entity>
		<adif>9</adif>
		<name>AMERICAN SAMOA</name>
		<prefix>KH8</prefix>
		<deleted>FALSE</deleted>
		<cqz>32</cqz>
		<cont>OC</cont>
		<long>-170.80</long>
		<lat>-14.30</lat>
	</entity>
	<entity>
		<adif>13</adif>
		<name>ANTARCTICA</name>
		<prefix>CE9</prefix>
		<deleted>FALSE</deleted>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-64.00</long>
		<lat>-65.00</lat>
	</entity>
	<entity>
		<adif>81</adif>
		<name>GERMANY</name>
		<prefix>DL/D</prefix>
		<deleted>TRUE</deleted>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>10.00</long>
		<lat>51.00</lat>
		<end>1973-09-16T23:59:59+00:00</end>
	</entity>
	<entity>
		<adif>110</adif>
		<name>HAWAII</name>
		<prefix>KH6</prefix>
		<deleted>FALSE</deleted>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-157.90</long>
		<lat>21.30</lat>
	</entity>
	<entity>
		<adif>153</adif>
		<name>MACQUARIE ISLAND</name>
		<prefix>VK0M</prefix>
		<deleted>FALSE</deleted>
		<cqz>30</cqz>
		<cont>OC</cont>
		<long>158.80</long>
		<lat>-54.70</lat>
	</entity>
	<entity>
		<adif>218</adif>
		<name>CZECHOSLOVAKIA</name>
		<prefix>OK/D</prefix>
		<deleted>TRUE</deleted>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>15.50</long>
		<lat>50.10</lat>
		<end>1992-12-31T23:59:59+00:00</end>
	</entity>
	<entity>
		<adif>227</adif>
		<name>FRANCE</name>
		<prefix>F</prefix>
		<deleted>FALSE</deleted>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>2.00</long>
		<lat>46.00</lat>
	</entity>
	<entity>
		<adif>229</adif>
		<name>GERMAN DEMOCRATIC REPUBLIC</name>
		<prefix>DM</prefix>
		<deleted>TRUE</deleted>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>10.00</long>
		<lat>51.00</lat>
		<start>1973-09-17T00:00:00+00:00</start>
		<end>1990-10-02T23:59:59+00:00</end>
	</entity>
	<entity>
		<adif>230</adif>
		<name>FEDERAL REPUBLIC OF GERMANY</name>
		<prefix>DL</prefix>
		<deleted>FALSE</deleted>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>10.00</long>
		<lat>51.00</lat>
		<start>1973-09-17T00:00:00+00:00</start>
	</entity>
	<entity>
		<adif>291</adif>
		<name>UNITED STATES OF AMERICA</name>
		<prefix>K</prefix>
		<deleted>FALSE</deleted>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-87.90</long>
		<lat>43.00</lat>
	</entity>
	<entity>
		<adif>503</adif>
		<name>CZECH REPUBLIC</name>
		<prefix>OK</prefix>
		<deleted>FALSE</deleted>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>15.50</long>
		<lat>50.10</lat>
		<start>1993-01-01T00:00:00+00:00</start>
	</entity>
	<entity>
		<adif>504</adif>
		<name>SLOVAK REPUBLIC</name>
		<prefix>OM</prefix>
		<deleted>FALSE</deleted>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>17.10</long>
		<lat>48.10</lat>
		<start>1993-01-01T00:00:00+00:00</start>
	</entity>
</entities>
<exceptions>
	<exception record='1051'>
		<call>3C3EUP</call>
		<entity>CANADA</entity>
		<adif>1</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-80.00</long>
		<lat>45.00</lat>
	</exception>
	<exception record='12762'>
		<call>4Y1CAO</call>
		<entity>CANADA</entity>
		<adif>1</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-80.00</long>
		<lat>45.00</lat>
		<start>2007-05-17T00:00:00+00:00</start>
		<end>2007-05-20T23:59:59+00:00</end>
	</exception>
	<exception record='2641'>
		<call>KC4AAA</call>
		<entity>ANTARCTICA</entity>
		<adif>13</adif>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-64.00</long>
		<lat>-65.00</lat>
	</exception>
	<exception record='3970'>
		<call>VK0AE</call>
		<entity>ANTARCTICA</entity>
		<adif>13</adif>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-64.00</long>
		<lat>-65.00</lat>
		<start>1985-01-01T00:00:00+00:00</start>
		<end>1985-12-31T23:59:59+00:00</end>
	</exception>
	<exception record='19611'>
		<call>VK0AE</call>
		<entity>MACQUARIE ISLAND</entity>
		<adif>153</adif>
		<cqz>30</cqz>
		<cont>OC</cont>
		<long>158.80</long>
		<lat>-54.70</lat>
		<start>1988-11-17T00:00:00+00:00</start>
		<end>1989-12-31T23:59:59+00:00</end>
	</exception>
	<!-- Not from Club Log's file: the odd cases. -->
	<exception record='900001'>
		<call>F5OPEN</call>
		<entity>CANADA</entity>
		<adif>1</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-80.00</long>
		<lat>45.00</lat>
		<start>2000-01-01T00:00:00+00:00</start>
	</exception>
	<exception record='900002'>
		<call>F5CLOSED</call>
		<entity>CANADA</entity>
		<adif>1</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-80.00</long>
		<lat>45.00</lat>
		<end>2000-01-01T23:59:59+00:00</end>
	</exception>
	<exception record='900003'>
		<call>F5BACKWARDS</call>
		<entity>CANADA</entity>
		<adif>1</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-80.00</long>
		<lat>45.00</lat>
		<start>2001-01-01T00:00:00+00:00</start>
		<end>2000-01-01T23:59:59+00:00</end>
	</exception>
	<exception record='900004'>
		<call>F5BOTH</call>
		<entity>CANADA</entity>
		<adif>1</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-80.00</long>
		<lat>45.00</lat>
		<start>2005-01-01T00:00:00+00:00</start>
		<end>2005-12-31T23:59:59+00:00</end>
	</exception>
	<exception record='900005'>
		<call>KC4AAA/P</call>
		<entity>UNITED STATES OF AMERICA</entity>
		<adif>291</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-87.90</long>
		<lat>43.00</lat>
	</exception>
</exceptions>
<prefixes>
	<prefix record='430'>
		<call>DL</call>
		<entity>FEDERAL REPUBLIC OF GERMANY</entity>
		<adif>230</adif>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>10.00</long>
		<lat>51.00</lat>
	</prefix>
	<prefix record='537'>
		<call>F</call>
		<entity>FRANCE</entity>
		<adif>227</adif>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>2.00</long>
		<lat>46.00</lat>
	</prefix>
	<prefix record='1196'>
		<call>K</call>
		<entity>UNITED STATES OF AMERICA</entity>
		<adif>291</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-87.90</long>
		<lat>43.00</lat>
	</prefix>
	<prefix record='1686'>
		<call>KL</call>
		<entity>ALASKA</entity>
		<adif>6</adif>
		<cqz>1</cqz>
		<cont>NA</cont>
		<long>-150.00</long>
		<lat>61.20</lat>
	</prefix>
	<prefix record='2808'>
		<call>VE</call>
		<entity>CANADA</entity>
		<adif>1</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-80.00</long>
		<lat>45.00</lat>
	</prefix>
	<prefix record='3289'>
		<call>VE0</call>
		<entity>MARITIME MOBILE</entity>
	</prefix>
	<prefix record='3425'>
		<call>OK</call>
		<entity>CZECHOSLOVAKIA</entity>
		<adif>218</adif>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>15.50</long>
		<lat>50.10</lat>
		<end>1992-12-31T23:59:59+00:00</end>
	</prefix>
	<prefix record='3445'>
		<call>DL</call>
		<entity>GERMANY</entity>
		<adif>81</adif>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>10.00</long>
		<lat>51.00</lat>
		<end>1973-09-16T23:59:59+00:00</end>
	</prefix>
	<prefix record='3450'>
		<call>Y2</call>
		<entity>GERMAN DEMOCRATIC REPUBLIC</entity>
		<adif>229</adif>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>10.00</long>
		<lat>51.00</lat>
		<start>1973-09-17T00:00:00+00:00</start>
		<end>1990-10-02T23:59:59+00:00</end>
	</prefix>
	<prefix record='3459'>
		<call>Y2</call>
		<entity>FEDERAL REPUBLIC OF GERMANY</entity>
		<adif>230</adif>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>10.00</long>
		<lat>51.00</lat>
		<start>1990-10-03T00:00:00+00:00</start>
	</prefix>
	<prefix record='3468'>
		<call>OM</call>
		<entity>CZECHOSLOVAKIA</entity>
		<adif>218</adif>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>15.50</long>
		<lat>50.10</lat>
		<end>1992-12-31T23:59:59+00:00</end>
	</prefix>
	<prefix record='5028'>
		<call>X5</call>
		<entity>INVALID</entity>
	</prefix>
	<prefix record='7269'>
		<call>KH6</call>
		<entity>HAWAII</entity>
		<adif>110</adif>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-157.90</long>
		<lat>21.30</lat>
		<start>1946-07-01T00:00:00+00:00</start>
	</prefix>
	<prefix record='7325'>
		<call>KH6</call>
		<entity>AMERICAN SAMOA</entity>
		<adif>9</adif>
		<cqz>32</cqz>
		<cont>OC</cont>
		<long>-170.80</long>
		<lat>-14.30</lat>
		<end>1946-06-30T23:59:59+00:00</end>
	</prefix>
	<prefix record='7424'>
		<call>OM</call>
		<entity>SLOVAK REPUBLIC</entity>
		<adif>504</adif>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>17.10</long>
		<lat>48.10</lat>
		<start>1993-01-01T00:00:00+00:00</start>
	</prefix>
	<prefix record='7426'>
		<call>OK</call>
		<entity>CZECH REPUBLIC</entity>
		<adif>503</adif>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>15.50</long>
		<lat>50.10</lat>
		<start>1993-01-01T00:00:00+00:00</start>
	</prefix>
</prefixes>
<invalid_operations>
	<invalid record='23269'>
		<call>3Y0PI</call>
		<start>1994-02-17T00:00:00+00:00</start>
	</invalid>
	<invalid record='23271'>
		<call>3Y0PI</call>
		<end>1994-01-31T23:59:59+00:00</end>
	</invalid>
	<invalid record='22260'>
		<call>S21NQ</call>
		<start>1991-07-31T00:00:00+00:00</start>
		<end>1991-09-30T23:59:59+00:00</end>
	</invalid>
	<invalid record='3971'>
		<call>VK0AE</call>
		<start>1999-01-01T00:00:00+00:00</start>
		<end>1999-12-31T23:59:59+00:00</end>
	</invalid>
	<!-- Not from Club Log's file: an exception and an invalid operation on one call. -->
	<invalid record='900006'>
		<call>F5BOTH</call>
		<start>2005-06-01T00:00:00+00:00</start>
		<end>2005-06-30T23:59:59+00:00</end>
	</invalid>
</invalid_operations>
<zone_exceptions>
	<zone_exception record='389'>
		<call>VE8EV</call>
		<zone>1</zone>
	</zone_exception>
	<zone_exception record='546'>
		<call>WB1CBY/VE8</call>
		<zone>1</zone>
		<start>1993-05-01T00:00:00+00:00</start>
		<end>1993-05-31T00:00:00+00:00</end>
	</zone_exception>
</zone_exceptions>

</clublog>
)xml";

}  // namespace quorvane
